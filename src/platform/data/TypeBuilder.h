// TypeBuilder: how a type declares its fields and callable methods to the registry.
//
//   void GameManager::Describe(platform::TypeBuilder<GameManager>& type) {
//       type.Required<&GameManager::levels>("levels")
//           .Required<&GameManager::CamPos>("CamPos", 5)
//           .Field<&GameManager::blueWall>("blueWall")
//           .Method<&GameManager::RestartGame>("RestartGame");
//   }
//   platform::RegisterType<GameManager>("GameManager");   // calls Describe when the type has one
//
// Members are template arguments, so each field or method becomes one small plain function that the
// registry calls; the value's own reading is shared by every field of that value type (FieldCodec).
// A component's field the game cannot run without is declared Required instead (a reference, or a list
// the game indexes up to n - 1); the loader checks them once the scene is built and fails naming the
// file, the object and the field.
#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/data/FieldCodec.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

namespace detail {

// The parts of a pointer to a member: `Value Owner::*` (Value is a function type for methods).
template <class M>
struct MemberPointer;

template <class V, class B>
struct MemberPointer<V B::*> {
    using Value = V;
    using Owner = B;
};

// A method the files may call: no argument, or one number.
template <class M>
struct MethodPointer {
    static constexpr bool kCallable = false;
};

template <class B>
struct MethodPointer<void (B::*)()> {
    static constexpr bool kCallable = true;
    static constexpr bool kTakesArgument = false;
};

template <class B, class A>
struct MethodPointer<void (B::*)(A)> {
    static constexpr bool kCallable = std::is_arithmetic_v<A>;
    static constexpr bool kTakesArgument = true;
    using Argument = A;
};

// How much a field the scene must fill holds: a reference 1 or 0; a list of references its entries up
// to the first unset one (the game reads them by index); another list its length.
template <class C>
std::size_t Held(const Handle<C>& reference) {
    return reference ? 1 : 0;
}

template <class E>
std::size_t Held(const std::vector<E>& list) {
    if constexpr (requires(const E& e) { Held(e); }) {
        std::size_t held = 0;
        while (held < list.size() && Held(list[held]) > 0) {
            ++held;
        }
        return held;
    } else {
        return list.size();
    }
}

} // namespace detail

template <class T>
class TypeBuilder {
    template <auto member>
    using Owner = typename detail::MemberPointer<decltype(member)>::Owner;
    template <auto member>
    static constexpr bool kOwnMember = std::is_base_of_v<Owner<member>, T>;

public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field of T or of one of its bases.
    template <auto member>
    requires std::is_member_object_pointer_v<decltype(member)> && kOwnMember<member> TypeBuilder&
    Field(const char* name) {
        using Value = typename detail::MemberPointer<decltype(member)>::Value;
        FieldInfo::Remapper remap = nullptr;
        if constexpr (FieldCodec<Value>::kMayHoldReferences) {
            remap = &RemapMember<member>;
        }
        info_.AddField(name, &ReadMember<member>, remap);
        return *this;
    }

    // A component's field the game cannot run without: a reference the scene must set, or a list the
    // game reads by index up to `least` - 1 (one pose per stage), whose first `least` entries it must
    // set. Costs one small counting function; plain fields cost nothing for it.
    template <auto member>
    requires std::is_member_object_pointer_v<decltype(member)> && kOwnMember<member> TypeBuilder&
    Required(const char* name, std::size_t least = 1) {
        Field<member>(name);
        info_.RequireLastField(&HeldBy<member>, least);
        return *this;
    }

    // A whole-number field that sizes memory (a count of samples, particles, blend shapes): a file may
    // give it from 0 to `most`, so that no file can make the program allocate without bound.
    template <auto member, int most>
    requires std::is_same_v < typename detail::MemberPointer<decltype(member)>::Value,
    int > &&kOwnMember<member> TypeBuilder& Count(const char* name) {
        info_.AddField(name, &ReadCount<member, most>, nullptr);
        return *this;
    }

    // A field the file hands to a setter of T (or of a base) instead of writing a member.
    template <auto setter>
    requires detail::MethodPointer<decltype(setter)>::kTakesArgument && kOwnMember<setter> TypeBuilder&
    Property(const char* name) {
        info_.AddField(name, &ReadProperty<setter>, nullptr);
        return *this;
    }

    // A method taking nothing or one number (a bool takes 0 as false and anything else as true).
    template <auto method>
    requires detail::MethodPointer<decltype(method)>::kCallable && kOwnMember<method> TypeBuilder&
    Method(const char* name) {
        info_.AddMethod(name, detail::MethodPointer<decltype(method)>::kTakesArgument, &CallMethod<method>);
        return *this;
    }

    // Called once a scene file's fields are all read (they come in any order).
    template <auto method>
    requires std::is_same_v<decltype(method), void (Owner<method>::*)()> && kOwnMember<method> TypeBuilder&
    AfterRead() {
        info_.afterRead = [](void* instance) { (Self<Owner<method>>(instance)->*method)(); };
        return *this;
    }

private:
    template <class B>
    static B* Self(void* instance) {
        return static_cast<B*>(static_cast<T*>(instance));
    }

    template <auto member>
    static std::size_t HeldBy(void* instance) {
        return detail::Held(Self<Owner<member>>(instance)->*member);
    }
    template <auto member>
    static void ReadMember(void* instance, const nlohmann::json& value, ReadContext& context) {
        using Value = typename detail::MemberPointer<decltype(member)>::Value;
        FieldCodec<Value>::Read(value, Self<Owner<member>>(instance)->*member, context);
    }

    template <auto member, int most>
    static void ReadCount(void* instance, const nlohmann::json& value, ReadContext&) {
        codec::ReadCount(value, Self<Owner<member>>(instance)->*member, most);
    }

    template <auto member>
    static void RemapMember(void* instance, const CloneMap& map) {
        using Value = typename detail::MemberPointer<decltype(member)>::Value;
        FieldCodec<Value>::Remap(Self<Owner<member>>(instance)->*member, map);
    }

    template <auto setter>
    static void ReadProperty(void* instance, const nlohmann::json& json, ReadContext& context) {
        using Value = std::remove_cvref_t<typename detail::MethodPointer<decltype(setter)>::Argument>;
        Value value{};
        FieldCodec<Value>::Read(json, value, context);
        (Self<Owner<setter>>(instance)->*setter)(value);
    }

    template <auto method>
    static void CallMethod(void* instance, double argument) {
        using Pointer = detail::MethodPointer<decltype(method)>;
        if constexpr (!Pointer::kTakesArgument) {
            (void)argument;
            (Self<Owner<method>>(instance)->*method)();
        } else if constexpr (std::is_same_v<typename Pointer::Argument, bool>) {
            (Self<Owner<method>>(instance)->*method)(argument != 0.0);
        } else {
            (Self<Owner<method>>(instance)->*method)(static_cast<typename Pointer::Argument>(argument));
        }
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
