// FieldCodec: reads one designer value of a C++ type from a scene or resource file, checking it.
//
// Supported: bool, int, float, double, std::string, glm vectors (arrays of numbers; colours also by
// palette name or "#RRGGBB"), rotations (Euler
// degrees), registered enumerations (by name or value), handles to objects, transforms and components
// (paths, with "#Type" to pick a component), std::vector of any of these, and registered records.
// A value that does not fit throws FieldValueError with what was expected and what was found.
//
// Only the codec functions (FieldCodec.cpp) look inside a file value; the templates here hand it on by
// reference, so the headers of every described type stay clear of the full JSON library.
#pragma once

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeMatch.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/ReadContext.h"
#include "platform/data/SceneFileError.h"

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

namespace codec {

// A short description of a file value for messages: "the text 'abc'", "the number 4", "an object".
std::string Describe(const nlohmann::json& value);
float Number(const nlohmann::json& value, const char* expected);
// An array of exactly `count` (2 to 4) numbers into `out`; nothing is written unless all of them fit.
void Numbers(const nlohmann::json& value, float* out, int count);
// A whole number from 0 to `most` into `out`; throws FieldValueError naming the bound otherwise.
void ReadCount(const nlohmann::json& value, int& out, int most);
void ReadRecord(const nlohmann::json& value, void* instance, const TypeInfo& type, ReadContext& context);
void RemapRecord(void* instance, const TypeInfo& type, const CloneMap& map);
int ReadEnum(const nlohmann::json& value, const EnumInfo& info);
bool IsNull(const nlohmann::json& value);
// The length of an array; throws when the value is none.
std::size_t ArraySize(const nlohmann::json& value);
const nlohmann::json& Element(const nlohmann::json& value, std::size_t index);
// "[3]": the field path segment of an array element.
std::string IndexSegment(std::size_t index);
// Splits "path#Type" and finds the object; the component part is empty when not given.
GameObject& ReferencedObject(const nlohmann::json& value, ReadContext& context, const std::string& expected,
                             std::string& componentType);
// The first component of `object` whose registered type is `typeName`; throws when there is none.
Component& NamedComponent(GameObject& object, const std::string& typeName, const std::string& expected,
                          const nlohmann::json& value);
// The component a path names ("path#Type" picks one by registered type, else the first that is a
// `match`); throws when there is none of the wanted type.
Component& ReferencedComponent(const nlohmann::json& value, ReadContext& context, TypeMatch& match,
                               std::type_index type);

} // namespace codec

template <class T, class Enable = void>
struct FieldCodec {
    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        if constexpr (std::is_enum_v<T>) {
            const EnumInfo* info = TypeRegistry::FindEnum(typeid(T));
            if (info == nullptr) {
                throw FieldValueError("a registered enumeration", "an unregistered one (a program fault)");
            }
            out = static_cast<T>(codec::ReadEnum(value, *info));
        } else {
            const TypeInfo* info = TypeRegistry::Find(typeid(T));
            if (info == nullptr) {
                throw FieldValueError("a registered record", "an unregistered type (a program fault)");
            }
            codec::ReadRecord(value, &out, *info, context);
        }
    }
    static void Remap(T& value, const CloneMap& map) {
        if constexpr (!std::is_enum_v<T>) {
            if (const TypeInfo* info = TypeRegistry::Find(typeid(T))) {
                codec::RemapRecord(&value, *info, map);
            }
        } else {
            (void)value;
            (void)map;
        }
    }
    static constexpr bool kMayHoldReferences = !std::is_enum_v<T>;
};

template <class T>
struct PlainCodec {
    static void Remap(T&, const CloneMap&) {}
    static constexpr bool kMayHoldReferences = false;
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static void Read(const nlohmann::json& value, bool& out, ReadContext& context);
};

template <>
struct FieldCodec<int> : PlainCodec<int> {
    static void Read(const nlohmann::json& value, int& out, ReadContext& context);
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
    static void Read(const nlohmann::json& value, float& out, ReadContext& context);
};

template <>
struct FieldCodec<double> : PlainCodec<double> {
    static void Read(const nlohmann::json& value, double& out, ReadContext& context);
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static void Read(const nlohmann::json& value, std::string& out, ReadContext& context);
};

template <int N>
struct FieldCodec<glm::vec<N, float>> : PlainCodec<glm::vec<N, float>> {
    static_assert(N >= 2 && N <= 4, "vectors have two to four numbers");
    static void Read(const nlohmann::json& value, glm::vec<N, float>& out, ReadContext&) {
        codec::Numbers(value, &out[0], N);
    }
};

// Four numbers are a colour (every such field is one): an array of 4 numbers, "#RRGGBB" or the name of
// a palette colour ("walnut"); the two texts are opaque.
template <>
struct FieldCodec<glm::vec4> : PlainCodec<glm::vec4> {
    static void Read(const nlohmann::json& value, glm::vec4& out, ReadContext& context);
};

// Rotations are written as Euler degrees (x pitch, y yaw, z roll).
template <>
struct FieldCodec<glm::quat> : PlainCodec<glm::quat> {
    static void Read(const nlohmann::json& value, glm::quat& out, ReadContext& context);
};

template <class C>
struct FieldCodec<Handle<C>> {
    static void Read(const nlohmann::json& value, Handle<C>& out, ReadContext& context) {
        if (codec::IsNull(value)) {
            out = Handle<C>();
            return;
        }
        if constexpr (std::is_same_v<C, GameObject>) {
            std::string typeName;
            GameObject& object = codec::ReferencedObject(value, context, "a path to an object", typeName);
            if (!typeName.empty()) {
                throw FieldValueError("a path to an object (no #Type)", codec::Describe(value));
            }
            out = Handle<C>(object);
        } else if constexpr (std::is_same_v<C, Transform>) {
            std::string typeName;
            GameObject& object = codec::ReferencedObject(value, context, "a path to an object", typeName);
            if (!typeName.empty() && typeName != "Transform") {
                throw FieldValueError("a path to an object's transform", codec::Describe(value));
            }
            out = Handle<C>(object.GetTransform());
        } else {
            static_assert(std::is_base_of_v<Component, C>,
                          "handles point at objects, transforms or components");
            Component& component = codec::ReferencedComponent(value, context, TypeMatch::Of<C>(), typeid(C));
            out = Handle<C>(TypeMatch::Downcast<C>(component));
        }
    }
    static void Remap(Handle<C>& value, const CloneMap& map) { value.Remap(map); }
    static constexpr bool kMayHoldReferences = true;
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const nlohmann::json& value, std::vector<E>& out, ReadContext& context) {
        std::vector<E> items(codec::ArraySize(value));
        for (std::size_t i = 0; i < items.size(); ++i) {
            FieldScope scope(context, codec::IndexSegment(i));
            FieldCodec<E>::Read(codec::Element(value, i), items[i], context);
        }
        out = std::move(items);
    }
    static void Remap(std::vector<E>& value, const CloneMap& map) {
        for (E& item : value) {
            FieldCodec<E>::Remap(item, map);
        }
    }
    static constexpr bool kMayHoldReferences = FieldCodec<E>::kMayHoldReferences;
};

} // namespace platform
