// TypeInfo: what the registry knows of a type the scene files may name.
//
// Components and plain records (structs inside components and resources) declare their fields under
// their exact field names and, for components, the methods that buttons and animation events may call
// (no argument or one number).
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class CloneMap;
class Component;
class GameObject;
class ReadContext;

// The registry's entry points are plain functions, one per field or method (TypeBuilder.h makes them
// from member pointers), so a registered field costs the program one small function.
struct FieldInfo {
    using Reader = void (*)(void* instance, const nlohmann::json& value, ReadContext& context);
    using Remapper = void (*)(void* instance, const CloneMap& map);

    std::string name;
    // Reads the file's value into the field of `instance` (a pointer to the declaring type).
    Reader read = nullptr;
    // Points references held by the field at a clone's own objects; null when it holds none.
    Remapper remap = nullptr;
    // A field the game cannot run without (a component's only): `held` tells how much it holds once
    // the scene is built (a reference 1 or 0, a list its entries up to the first unset one), and the
    // loader wants at least `least`. Null for the others.
    using Counter = std::size_t (*)(void* instance);
    Counter held = nullptr;
    std::size_t least = 0;
};

struct MethodInfo {
    using Caller = void (*)(void* instance, double argument);

    std::string name;
    bool takesArgument = false;
    Caller call = nullptr;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Components only: adds one to an object, and views a component as this type (nullptr if it is not).
    Component& (*create)(GameObject& object) = nullptr;
    void* (*asInstance)(Component& component) = nullptr;
    // Components only, may be null: called once a scene file's fields are all read into `instance`, for
    // state that depends on several fields at once.
    void (*afterRead)(void* instance) = nullptr;

    bool IsComponent() const { return create != nullptr; }
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // "a, b, c": for messages.
    std::string FieldNames() const;

    // Registration side (TypeBuilder.h): the names are the literals of the types' Describe functions.
    void AddField(const char* fieldName, FieldInfo::Reader read, FieldInfo::Remapper remap);
    // Marks the field added last as one the scene must fill: `least` held, as `held` counts.
    void RequireLastField(FieldInfo::Counter held, std::size_t least);
    void AddMethod(const char* methodName, bool takesArgument, MethodInfo::Caller call);
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

} // namespace platform
