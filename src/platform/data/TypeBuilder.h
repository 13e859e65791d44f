// TypeBuilder: how a type declares its fields and callable methods to the registry.
//
//   void GameManager::Describe(platform::TypeBuilder<GameManager>& type) {
//       type.Field("levels", &GameManager::levels).Method("RestartGame", &GameManager::RestartGame);
//   }
//   platform::RegisterType<GameManager>("GameManager");   // calls Describe when the type has one
#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/data/FieldCodec.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field of T or of one of its bases.
    template <class V, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Field(std::string name, V B::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* instance, const nlohmann::json& value, ReadContext& context) {
            FieldCodec<V>::Read(value, Self<B>(instance)->*member, context);
        };
        if constexpr (FieldCodec<V>::kMayHoldReferences) {
            field.remap = [member](void* instance, const CloneMap& map) {
                FieldCodec<V>::Remap(Self<B>(instance)->*member, map);
            };
        }
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // A field the file hands to a setter of T (or of a base) instead of writing a member.
    template <class V, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Property(std::string name, void (B::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        FieldInfo field;
        field.name = std::move(name);
        field.read = [setter](void* instance, const nlohmann::json& json, ReadContext& context) {
            Value value{};
            FieldCodec<Value>::Read(json, value, context);
            (Self<B>(instance)->*setter)(value);
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Method(std::string name, void (B::*method)()) {
        info_.methods.push_back(
            {std::move(name), false, [method](void* instance, double) { (Self<B>(instance)->*method)(); }});
        return *this;
    }

    // A method taking one number (a bool takes 0 as false and anything else as true).
    template <class B, class A>
    requires std::is_base_of_v<B, T> && std::is_arithmetic_v<A> TypeBuilder& Method(std::string name,
                                                                                    void (B::*method)(A)) {
        info_.methods.push_back({std::move(name), true, [method](void* instance, double argument) {
                                     if constexpr (std::is_same_v<A, bool>) {
                                         (Self<B>(instance)->*method)(argument != 0.0);
                                     } else {
                                         (Self<B>(instance)->*method)(static_cast<A>(argument));
                                     }
                                 }});
        return *this;
    }

    // Called once a scene file's fields are all read (they come in any order).
    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& AfterRead(void (B::*method)()) {
        info_.afterRead = [method](void* instance) { (Self<B>(instance)->*method)(); };
        return *this;
    }

private:
    template <class B>
    static B* Self(void* instance) {
        return static_cast<B*>(static_cast<T*>(instance));
    }

    TypeInfo& info_;
};

// Registers T under `name` (dots for namespaces: "TARSEL.GameSettings"). Idempotent.
template <class T>
void RegisterType(std::string name) {
    bool isNew = false;
    TypeInfo& info = TypeRegistry::Add(typeid(T), std::move(name), isNew);
    if (!isNew) {
        return;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        static_assert(std::is_default_constructible_v<T>, "scene files create components without arguments");
        info.create = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        info.asInstance = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
    }
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) {
        T::Describe(builder);
    }
}

template <class E>
void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo info;
    info.name = std::move(name);
    for (auto& [valueName, value] : values) {
        info.values.emplace_back(std::move(valueName), static_cast<int>(value));
    }
    TypeRegistry::AddEnum(typeid(E), std::move(info));
}

} // namespace platform
