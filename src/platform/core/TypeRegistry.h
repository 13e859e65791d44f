// TypeRegistry: every component, record and enumeration type that scene and resource files may name.
//
// Types register once at start-up (RegisterType in TypeBuilder.h); the registry is global because the
// set of types is a property of the program, not of a scene.
#pragma once

#include "platform/core/TypeInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const EnumInfo* FindEnum(std::type_index type);
    // The registered name of the component's type, or nullptr.
    static const TypeInfo* Of(const Component& component);
    // The registered name of a type, else its C++ name: for messages.
    static std::string NameOf(std::type_index type);

    // Calls a registered method on `component`; false when its type has no such method.
    static bool Invoke(Component& component, std::string_view method, std::optional<double> argument);
    // Calls a registered method on every component of `object` that has it (as an animation event does);
    // false when none has.
    static bool Invoke(GameObject& object, std::string_view method, std::optional<double> argument);
    // Remaps the registered reference fields of a cloned component.
    static void RemapFields(Component& component, const CloneMap& map);

    // Registration side (TypeBuilder.h): returns the existing entry when the type is already known.
    static TypeInfo& Add(std::type_index type, std::string name, bool& isNew);
    static void AddEnum(std::type_index type, EnumInfo info);
};

} // namespace platform
