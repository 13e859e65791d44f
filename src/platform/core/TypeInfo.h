// TypeInfo: what the registry knows of a type the scene files may name.
//
// Components and plain records (structs inside components and resources) declare their fields under
// their exact field names and, for components, the methods that buttons and animation events may call
// (no argument or one number).
#pragma once

#include <functional>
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

struct FieldInfo {
    std::string name;
    // Reads the file's value into the field of `instance` (a pointer to the declaring type).
    std::function<void(void* instance, const nlohmann::json& value, ReadContext& context)> read;
    // Points references held by the field at a clone's own objects; empty when it holds none.
    std::function<void(void* instance, const CloneMap& map)> remap;
};

struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(void* instance, double argument)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Components only: adds one to an object, and views a component as this type (nullptr if it is not).
    std::function<Component&(GameObject&)> create;
    std::function<void*(Component&)> asInstance;
    // Components only, may be empty: called once a scene file's fields are all read into `instance`,
    // for state that depends on several fields at once.
    std::function<void(void* instance)> afterRead;

    bool IsComponent() const { return static_cast<bool>(create); }
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    // "a, b, c": for messages.
    std::string FieldNames() const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

} // namespace platform
