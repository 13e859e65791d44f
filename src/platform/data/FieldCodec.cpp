/*
 * Turns parsed JSON values into C++ field values, checking each before it is stored. A registered
 * record is walked key by key: ReadRecord looks the key up in the TypeInfo and calls that field's
 * read function, which leads back to the codecs here or to the templates of the header. The
 * ReadContext goes along with the walk and supplies the field path, the scene's objects and the
 * palette. A value that does not fit ends the walk with a FieldValueError, whose second part
 * usually comes from Describe.
 */
#include "platform/data/FieldCodec.h"

#include "platform/core/Rotation.h"
#include "platform/data/Palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

namespace platform {

// Joins the segments of the current position: names are set apart by dots, while an index is
// attached directly, so "slots", "[2]" and "item" give "slots[2].item". Segments after the first
// must not be empty, since front() is read from them.
std::string ReadContext::FieldPath() const {
    std::string path;
    for (const std::string& segment : path_) {
        if (!path.empty() && segment.front() != '[') {
            path += '.';
        }
        path += segment;
    }
    return path;
}

namespace codec {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        // A text of more than 60 bytes is cut to its first 57 plus "...", so what is shown stays
        // within 60.
        return "the text '" + (text.size() > 60 ? text.substr(0, 57) + "..." : text) + "'";
    }
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + value.dump();
    case nlohmann::json::value_t::array:
        return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "an unreadable value";
    }
}

float Number(const nlohmann::json& value, const char* expected) {
    if (!value.is_number()) {
        throw FieldValueError(expected, Describe(value));
    }
    const double number = value.get<double>();
    // The range is tested while the number is still a double, because converting one beyond the
    // float range is undefined: 1e39 is refused here instead of being cast.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        throw FieldValueError(expected, Describe(value));
    }
    return static_cast<float>(number);
}

void Numbers(const nlohmann::json& value, float* out, int count) {
    static const char* const expectedOf[] = {"", "", "an array of 2 numbers", "an array of 3 numbers",
                                             "an array of 4 numbers"};
    // The count is used as an index without a check and also bounds the four-number buffer below,
    // so callers must pass 2, 3 or 4.
    const char* expected = expectedOf[count];
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        throw FieldValueError(expected, Describe(value));
    }
    // Gathered in a local buffer first: if the third number is refused, the two before it have not
    // reached the caller's vector.
    float numbers[4] = {};
    for (int i = 0; i < count; ++i) {
        numbers[i] = Number(value[static_cast<std::size_t>(i)], expected);
    }
    std::copy(numbers, numbers + count, out);
}

void ReadCount(const nlohmann::json& value, int& out, int most) {
    // An unsigned value too large for long long turns negative in the conversion, so the test
    // against 0 refuses it as well. 4.0 is a floating number to the JSON library and is refused
    // too.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > most) {
        throw FieldValueError("a whole number from 0 to " + std::to_string(most), Describe(value));
    }
    out = value.get<int>();
}

bool IsNull(const nlohmann::json& value) {
    return value.is_null();
}

std::size_t ArraySize(const nlohmann::json& value) {
    if (!value.is_array()) {
        throw FieldValueError("an array", Describe(value));
    }
    return value.size();
}

// The index is not checked: it must be below what ArraySize returned for the same value, as in the
// loop of the vector codec.
const nlohmann::json& Element(const nlohmann::json& value, std::size_t index) {
    return value[index];
}

std::string IndexSegment(std::size_t index) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "[" + std::to_string(i) at -O3.
    std::string segment = "[";
    segment += std::to_string(index);
    segment += ']';
    return segment;
}

// Fields that the object does not mention keep what the instance already holds, so defaults
// survive. The fields are written one at a time: when a later one throws, the earlier ones stay
// changed. The JSON library keeps keys sorted, so the order of reading is by name and not the
// order in the file.
void ReadRecord(const nlohmann::json& value, void* instance, const TypeInfo& type, ReadContext& context) {
    if (!value.is_object()) {
        throw FieldValueError("an object with the fields of " + type.name, Describe(value));
    }
    for (const auto& [key, fieldValue] : value.items()) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            throw FieldValueError("a field of " + type.name + " (" + type.FieldNames() + ")",
                                  "'" + key + "'");
        }
        // Opened after the lookup, so an unknown key is thrown from the record's own scope, while
        // a bad value is thrown from inside the scope of its field.
        FieldScope scope(context, key);
        field->read(instance, fieldValue, context);
    }
}

void RemapRecord(void* instance, const TypeInfo& type, const CloneMap& map) {
    for (const FieldInfo& field : type.fields) {
        // A field may carry no remap function; it is then left as it is.
        if (field.remap) {
            field.remap(instance, map);
        }
    }
}

int ReadEnum(const nlohmann::json& value, const EnumInfo& info) {
    // Collected during the search, so the list is complete just when nothing matched and the
    // message needs it.
    std::string names;
    for (const auto& [name, number] : info.values) {
        names += (names.empty() ? "" : ", ") + name;
        if (value.is_string() && value.get_ref<const std::string&>() == name) {
            return number;
        }
        if (value.is_number_integer() && value.get<long long>() == number) {
            return number;
        }
    }
    throw FieldValueError("one of " + names + " (a " + info.name + ")", Describe(value));
}

GameObject& ReferencedObject(const nlohmann::json& value, ReadContext& context, const std::string& expected,
                             std::string& componentType) {
    if (!value.is_string()) {
        throw FieldValueError(expected, Describe(value));
    }
    const std::string& text = value.get_ref<const std::string&>();
    const auto hash = text.find('#');
    // The first '#' splits the text: "Hall/Door#Hinge" gives the path "Hall/Door" and the type
    // "Hinge". "Hall/Door#" gives an empty type, the same as no '#' at all.
    componentType = hash == std::string::npos ? std::string() : text.substr(hash + 1);
    // Without a '#', hash is npos and substr takes the whole text as the path.
    const auto objects = context.Objects(std::string_view(text).substr(0, hash));
    if (objects.empty()) {
        throw FieldValueError(expected, Describe(value) + " (no such object)");
    }
    // A path shared by several objects is refused, because picking one of them would hide the
    // ambiguity from whoever wrote the file.
    if (objects.size() > 1) {
        throw FieldValueError(expected, Describe(value) + " (" + std::to_string(objects.size()) +
                                            " objects have that path)");
    }
    return *objects.front();
}

Component& ReferencedComponent(const nlohmann::json& value, ReadContext& context, TypeMatch& match,
                               std::type_index type) {
    const std::string expected = "a path to a " + TypeRegistry::NameOf(type) + " component";
    std::string typeName;
    GameObject& object = ReferencedObject(value, context, expected, typeName);
    // With no type named, the wanted C++ type decides: the first component that is not destroyed
    // and that the match accepts is taken.
    if (typeName.empty()) {
        for (const auto& component : object.Components()) {
            if (!component->IsDestroyed() && match.Matches(*component)) {
                return *component;
            }
        }
        throw FieldValueError(expected, Describe(value) + " (it has none)");
    }
    Component& named = NamedComponent(object, typeName, expected, value);
    // The named type can exist on the object and still not be what the handle points at, so it has
    // to pass the match before the caller downcasts it.
    if (!match.Matches(named)) {
        throw FieldValueError(expected, Describe(value) + " (a " + typeName + ")");
    }
    return named;
}

Component& NamedComponent(GameObject& object, const std::string& typeName, const std::string& expected,
                          const nlohmann::json& value) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    // Records are registered in the same registry as components, so finding the name is not
    // enough.
    if (info == nullptr || !info->IsComponent()) {
        throw FieldValueError(expected, Describe(value) + " ('" + typeName + "' is no component type)");
    }
    for (const auto& component : object.Components()) {
        if (info->asInstance(*component) != nullptr) {
            return *component;
        }
    }
    throw FieldValueError(expected, Describe(value) + " (the object has no " + typeName + ")");
}

} // namespace codec

void FieldCodec<bool>::Read(const nlohmann::json& value, bool& out, ReadContext&) {
    // Strict on purpose of type: 0, 1 and "true" are refused.
    if (!value.is_boolean()) {
        throw FieldValueError("true or false", codec::Describe(value));
    }
    out = value.get<bool>();
}

void FieldCodec<int>::Read(const nlohmann::json& value, int& out, ReadContext&) {
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
        value.get<long long>() > std::numeric_limits<int>::max()) {
        throw FieldValueError("a whole number", codec::Describe(value));
    }
    out = value.get<int>();
}

void FieldCodec<float>::Read(const nlohmann::json& value, float& out, ReadContext&) {
    out = codec::Number(value, "a number");
}

void FieldCodec<double>::Read(const nlohmann::json& value, double& out, ReadContext&) {
    if (!value.is_number()) {
        throw FieldValueError("a number", codec::Describe(value));
    }
    // Nothing is narrowed here, so the float limit of Number does not apply; whole numbers are
    // accepted and converted.
    out = value.get<double>();
}

void FieldCodec<std::string>::Read(const nlohmann::json& value, std::string& out, ReadContext&) {
    if (!value.is_string()) {
        throw FieldValueError("a text", codec::Describe(value));
    }
    out = value.get<std::string>();
}

void FieldCodec<glm::vec4>::Read(const nlohmann::json& value, glm::vec4& out, ReadContext& context) {
    if (!value.is_string()) {
        codec::Numbers(value, &out[0], 4);
        return;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // Hex is tried before the palette, so a text that parses as hex is not looked up as a name.
    // Without a palette, hex is the one form of text that works, and the message below says so.
    std::optional<Color> colour = Palette::ParseHex(text);
    const Palette* palette = context.Colours();
    if (!colour && palette != nullptr) {
        colour = palette->Find(text);
    }
    if (!colour) {
        throw FieldValueError(
            palette != nullptr ? "an array of 4 numbers, \"#RRGGBB\" or a colour of " + palette->Path() +
                                     " (" + palette->Names() + ")"
                               : std::string("an array of 4 numbers or \"#RRGGBB\" (no palette is loaded)"),
            codec::Describe(value));
    }
    out = *colour;
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& value, glm::quat& out, ReadContext&) {
    // Left unset here: Numbers either fills all three or throws before they are used.
    glm::vec3 degrees;
    codec::Numbers(value, &degrees[0], 3);
    out = Rotation::Euler(degrees);
}

} // namespace platform
