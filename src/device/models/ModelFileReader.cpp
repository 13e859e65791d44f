/*
 * Turns the JSON of a models file into model definitions and throws at the first thing that does
 * not fit. ReadModels goes through the models, ReadModel through one model's parts and then its
 * blend shapes, and PartReader through one part's fields. The small field readers know only the
 * value and throw FieldValueError; PartReader adds the field, and a Place kept up to date on the
 * way down adds the rest. A blend shape lays its fields over a part's JSON and reads the result as
 * a part again, so both follow the same rules.
 */
#include "device/models/ModelFileReader.h"

#include "device/models/ModelBuilder.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/JsonFile.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

namespace device::models {
namespace {

using nlohmann::json;
using platform::FieldValueError;
namespace codec = platform::codec;

// The upper bound for each count that ReadCount reads: segments, rings and steps.
constexpr int kMostSegments = 256;
// Points in one list (a path, a profile, an outline, radii): the shipped models have up to 13.
constexpr std::size_t kMostPoints = 256;

// Where a fault is: the file, the model, the blend shape and the part, as far as they are known.
struct Place {
    std::string file;
    std::string model;
    std::string blendShape;
    // Holds text ready for a message, a quoted name or a position in the list. Empty means the
    // fault is not in a part.
    std::string part;

    // Puts together only what is known, from the outside in: file: model "cat", blend shape
    // "smile", part "mouth", field "size": problem. It does not return, so callers go on as if
    // their test had passed.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        std::string where = file + ": model \"" + model + "\"";
        if (!blendShape.empty()) {
            where += ", blend shape " + blendShape;
        }
        if (!part.empty()) {
            where += ", part " + part;
        }
        if (!field.empty()) {
            where += ", field \"" + field + "\"";
        }
        throw platform::SceneFileError(where + ": " + problem);
    }
};

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Stands in for the name of a part or blend shape that has none.
std::string ByPlace(std::size_t index) {
    return codec::IndexSegment(index);
}

// The field readers: each throws FieldValueError, which the part reader names the field in.
float ReadSize(const json& value) {
    const float number = codec::Number(value, "a number, 0 or more");
    // Zero passes, only less than zero is refused.
    if (number < 0.0f) {
        throw FieldValueError("a number, 0 or more", codec::Describe(value));
    }
    return number;
}

// `least` depends on what is counted. With 3, the value 24 passes, while 2, 12.5 and 257 are
// refused.
int ReadCount(const json& value, int least) {
    const std::string expected =
        "a whole number from " + std::to_string(least) + " to " + std::to_string(kMostSegments);
    const float number = codec::Number(value, expected.c_str());
    if (number != static_cast<float>(static_cast<int>(number)) || number < static_cast<float>(least) ||
        number > static_cast<float>(kMostSegments)) {
        throw FieldValueError(expected, codec::Describe(value));
    }
    return static_cast<int>(number);
}

glm::vec3 ReadVector3(const json& value) {
    glm::vec3 out{0.0f};
    // The three components lie one after the other in memory, so the codec can fill them as an
    // array.
    codec::Numbers(value, &out[0], 3);
    return out;
}

glm::vec3 ReadSizes(const json& value) {
    const glm::vec3 out = ReadVector3(value);
    // One negative component is enough to refuse the array, and the message describes the array as
    // a whole.
    if (out.x < 0.0f || out.y < 0.0f || out.z < 0.0f) {
        throw FieldValueError("an array of 3 numbers, 0 or more", codec::Describe(value));
    }
    return out;
}

// Gives a reference into the JSON value, which must outlive its use; callers that keep the text
// copy it.
const std::string& ReadText(const json& value, const std::string& expected) {
    if (!value.is_string()) {
        throw FieldValueError(expected, codec::Describe(value));
    }
    return value.get_ref<const std::string&>();
}

bool ReadFlag(const json& value) {
    // Strict: 1 or the text "true" is not a flag.
    if (!value.is_boolean()) {
        throw FieldValueError("true or false", codec::Describe(value));
    }
    return value.get<bool>();
}

// A list of points of N numbers each, at least `least` of them.
template <int N>
std::vector<glm::vec<N, float>> ReadPoints(const json& value, std::size_t least) {
    const std::string expected = "at least " + std::to_string(least) + " points";
    if (!value.is_array()) {
        throw FieldValueError(expected + " of " + std::to_string(N) + " numbers", codec::Describe(value));
    }
    if (value.size() < least) {
        throw FieldValueError(expected, std::to_string(value.size()));
    }
    // The upper bound comes before the allocation and the reading, so an overlong list costs
    // nothing more.
    if (value.size() > kMostPoints) {
        throw FieldValueError("at most " + std::to_string(kMostPoints) + " points",
                              std::to_string(value.size()));
    }
    std::vector<glm::vec<N, float>> points(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Caught and thrown again to add which point of the list is at fault.
        try {
            codec::Numbers(value[i], &points[i][0], N);
        } catch (const FieldValueError& e) {
            throw FieldValueError("points of " + std::to_string(N) + " numbers",
                                  e.Found() + " at " + codec::IndexSegment(i));
        }
    }
    return points;
}

// An empty list passes; for a tube's radii it counts the same as none given.
std::vector<float> ReadSizeList(const json& value) {
    if (!value.is_array()) {
        throw FieldValueError("an array of numbers, 0 or more", codec::Describe(value));
    }
    if (value.size() > kMostPoints) {
        throw FieldValueError("at most " + std::to_string(kMostPoints) + " numbers",
                              std::to_string(value.size()));
    }
    std::vector<float> numbers;
    for (const json& number : value) {
        numbers.push_back(ReadSize(number));
    }
    return numbers;
}

// Gives back the name and not the colour, because the models around this one may still swap it
// when ModelBuilder paints the part.
std::string ReadColour(const json& value, const platform::Palette& palette) {
    const std::string expected = "a colour of " + palette.Path() + " (" + palette.Names() + ")";
    const std::string& name = ReadText(value, expected);
    if (!palette.Find(name)) {
        throw FieldValueError(expected, codec::Describe(value));
    }
    return name;
}

// A shape's place in this list is also its row in `kShapeFields` and its case in DefaultShape, so
// a new shape or another order has to change all three together.
constexpr std::array<std::string_view, 6> kShapes{"box", "sphere", "capsule", "lathe", "tube", "extrude"};

// The fields of every part, then those of each shape, then those of a nested model's part.
constexpr std::array<std::string_view, 7> kCommonFields{"name",     "shape", "color", "position",
                                                        "rotation", "scale", "mirror"};
// One row a shape, in the order of `kShapes`.
const std::array<std::vector<std::string_view>, 6> kShapeFields{{
    {"size", "radius", "segments", "normals"},
    {"size", "segments", "rings", "normals"},
    {"radius", "height", "segments", "normals"},
    {"profile", "segments", "arc", "normals"},
    {"path", "radius", "radii", "segments", "steps", "caps", "closed", "normals"},
    {"outline", "depth", "radius", "normals"},
}};
// There is no color or normals here: a nested model's parts bring their own, and recolor swaps the
// colours.
constexpr std::array<std::string_view, 7> kNestedFields{"name",     "model", "recolor", "position",
                                                        "rotation", "scale", "mirror"};
// What a blend shape may not replace: these change how many vertices a part has.
constexpr std::array<std::string_view, 9> kTopologyFields{"shape", "model",  "segments", "rings", "steps",
                                                          "caps",  "closed", "mirror",   "name"};
// Lists that a blend shape may replace only with one of the same length.
constexpr std::array<std::string_view, 4> kPointLists{"path", "profile", "outline", "radii"};

template <class List>
bool Holds(const List& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Lists the accepted names in messages, as in "box, sphere, capsule".
template <class List>
std::string Join(const List& list) {
    std::string joined;
    for (const std::string_view name : list) {
        joined += (joined.empty() ? "" : ", ") + std::string(name);
    }
    return joined;
}

// Reads one part. It only refers to the caller's Place, so the caller sets the part's label there
// before reading, and faults carry that label.
class PartReader {
public:
    PartReader(const Place& place, const platform::Palette& palette) : place_(place), palette_(palette) {}

    // The shape is settled first and its fields after, since the shape decides which fields are
    // allowed. The keys cannot do this in passing: the JSON library hands them out sorted, so
    // radius would come before shape.
    ModelPart Read(const json& value) {
        if (!value.is_object()) {
            place_.Fail("", R"(expected an object with "shape" or "model", found )" + codec::Describe(value));
        }
        const bool nested = value.contains("model");
        // Equal in two cases, both keys there or neither, and both are faults. Past this test
        // exactly one of them is there.
        if (nested == value.contains("shape")) {
            place_.Fail(nested ? "model" : "shape", std::string("expected \"shape\" (") + Join(kShapes) +
                                                        ") or \"model\", found " +
                                                        (nested ? "both" : "neither"));
        }
        ModelPart part;
        std::size_t shapeIndex = 0;
        if (nested) {
            part.shape = NestedModel{};
        } else {
            shapeIndex = Field("shape", value["shape"], [&](const json& field) {
                const std::string& name = ReadText(field, "one of " + Join(kShapes));
                const auto found = std::find(kShapes.begin(), kShapes.end(), name);
                if (found == kShapes.end()) {
                    throw FieldValueError("one of " + Join(kShapes), codec::Describe(field));
                }
                return static_cast<std::size_t>(found - kShapes.begin());
            });
            // Puts the right alternative in place before the fields are read, as ReadField picks
            // the reader by it. Fields missing from the file keep that shape's defaults, such as
            // 24 segments for a lathe.
            part.shape = DefaultShape(shapeIndex);
        }
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            const json& field = item.value();
            const bool known = nested ? Holds(kNestedFields, key)
                                      : Holds(kCommonFields, key) || Holds(kShapeFields[shapeIndex], key);
            // An unknown field is refused and not skipped, so a misspelt "raduis" is reported
            // along with the names that would fit.
            if (!known) {
                const std::string fields = nested
                                               ? Join(kNestedFields)
                                               : Join(kCommonFields) + ", " + Join(kShapeFields[shapeIndex]);
                place_.Fail(key, "expected a field of " +
                                     (nested ? std::string("a nested model's part")
                                             : "a " + std::string(kShapes[shapeIndex]) + " part") +
                                     " (" + fields + "), found an unknown field");
            }
            Field(key, field, [&](const json& v) {
                ReadField(key, v, part);
                return 0;
            });
        }
        // Runs after the loop, because it compares fields with each other and needs them all read.
        Field("", value, [&](const json& v) {
            RequireFields(v, part);
            return 0;
        });
        return part;
    }

private:
    // Runs `read` on a field, naming the field in the message of whatever does not fit.
    template <class Read>
    auto Field(const std::string& key, const json& value, Read read) -> decltype(read(value)) {
        try {
            return read(value);
        } catch (const FieldValueError& e) {
            // Fail does not return, so this path needs no value.
            place_.Fail(key, e.what());
        }
    }

    static decltype(ModelPart::shape) DefaultShape(std::size_t index) {
        switch (index) {
        case 0:
            return RoundedBox{};
        case 1:
            return Ellipsoid{};
        case 2:
            return Capsule{};
        case 3:
            return Lathe{};
        case 4:
            return Tube{};
        // Index 5, extrude; Read passes no index beyond the list.
        default:
            return Extrusion{};
        }
    }

    void RequireFields(const json& value, const ModelPart& part) {
        // The shapes named here start out with an empty list of points and have nothing to build
        // without it. The others can do with their defaults.
        const char* required = std::holds_alternative<Lathe>(part.shape)       ? "profile"
                               : std::holds_alternative<Tube>(part.shape)      ? "path"
                               : std::holds_alternative<Extrusion>(part.shape) ? "outline"
                                                                               : nullptr;
        if (required != nullptr && !value.contains(required)) {
            place_.Fail(required, "expected the field (the shape needs it), found none");
        }
        if (const auto* tube = std::get_if<Tube>(&part.shape)) {
            // Its vertices grow with all three: checked before any is made.
            const std::size_t grid = tube->path.size() * static_cast<std::size_t>(tube->steps) *
                                     static_cast<std::size_t>(tube->segments);
            // Read from a file, each factor is at most 256, so the product reaches 16,777,216 at
            // most and cannot overflow. A path of 13 points with 8 steps and 12 segments makes
            // 1,248 and passes.
            if (grid > ModelBuilder::kMostVertices) {
                place_.Fail("path", "expected path points × steps × segments of at most " +
                                        std::to_string(ModelBuilder::kMostVertices) + ", found " +
                                        std::to_string(grid));
            }
        }
        // The radii are optional, but once given there must be one for each path point: four
        // points need four radii.
        if (const auto* tube = std::get_if<Tube>(&part.shape); tube && !tube->radii.empty()) {
            if (tube->radii.size() != tube->path.size()) {
                place_.Fail("radii", "expected one radius a point of the path (" +
                                         std::to_string(tube->path.size()) + "), found " +
                                         std::to_string(tube->radii.size()));
            }
        }
    }

    // Handles the fields that shapes share, and passes the rest on to the reader of the shape the
    // part holds. Read has checked the key by now, so the shape readers need no branch for unknown
    // ones.
    void ReadField(const std::string& key, const json& value, ModelPart& part) {
        // Read has already used it to choose the shape.
        if (key == "shape") {
            return;
        }
        if (key == "name") {
            part.name = ReadText(value, "a text");
        } else if (key == "color") {
            part.colour = ReadColour(value, palette_);
        } else if (key == "position") {
            part.position = ReadVector3(value);
        } else if (key == "rotation") {
            part.rotation = ReadVector3(value);
        } else if (key == "scale") {
            // Read as a plain vector, so negative factors are allowed; MeshEdits::Transform turns
            // the triangles back for them.
            part.scale = ReadVector3(value);
        } else if (key == "mirror") {
            // "x" is the one accepted value. A part is left unmirrored by leaving the field out.
            if (ReadText(value, "\"x\"") != "x") {
                throw FieldValueError("\"x\"", codec::Describe(value));
            }
            part.mirror = true;
        } else if (key == "normals") {
            const std::string& normals = ReadText(value, R"("smooth" or "flat")");
            if (normals != "smooth" && normals != "flat") {
                throw FieldValueError(R"("smooth" or "flat")", codec::Describe(value));
            }
            part.normals = normals == "smooth" ? ModelPart::Normals::Smooth : ModelPart::Normals::Flat;
        } else {
            // The type held in the variant selects the ReadShapeField overload.
            std::visit([&](auto& shape) { ReadShapeField(key, value, shape); }, part.shape);
        }
    }

    void ReadShapeField(const std::string& key, const json& value, NestedModel& nested) {
        if (key == "model") {
            // Whether such a model exists is left to ModelCatalog::Check, since it may be defined
            // in a file not read yet.
            nested.model = ReadText(value, "a model's name");
        } else if (key == "recolor") {
            const std::string expected = R"(an object of palette names, {"rose": "sky"})";
            if (!value.is_object()) {
                throw FieldValueError(expected, codec::Describe(value));
            }
            // Both sides of a swap must be palette names. An object has each key once, so a colour
            // has at most one swap in this list.
            for (const auto& [from, to] : value.items()) {
                if (!palette_.Find(from)) {
                    throw FieldValueError("colours of " + palette_.Path() + " (" + palette_.Names() + ")",
                                          "'" + from + "'");
                }
                nested.recolor.emplace_back(from, ReadColour(to, palette_));
            }
        }
    }

    void ReadShapeField(const std::string& key, const json& value, RoundedBox& box) {
        if (key == "size") {
            box.size = ReadSizes(value);
        } else if (key == "radius") {
            box.radius = ReadSize(value);
        } else if (key == "segments") {
            box.segments = ReadCount(value, 1);
        }
    }

    void ReadShapeField(const std::string& key, const json& value, Ellipsoid& sphere) {
        if (key == "size") {
            sphere.size = ReadSizes(value);
        } else if (key == "segments") {
            // Three is the fewest corners with which a ring encloses any area.
            sphere.segments = ReadCount(value, 3);
        } else if (key == "rings") {
            sphere.rings = ReadCount(value, 2);
        }
    }

    void ReadShapeField(const std::string& key, const json& value, Capsule& capsule) {
        if (key == "radius") {
            capsule.radius = ReadSize(value);
        } else if (key == "height") {
            capsule.height = ReadSize(value);
        } else if (key == "segments") {
            capsule.segments = ReadCount(value, 3);
        }
    }

    void ReadShapeField(const std::string& key, const json& value, Lathe& lathe) {
        if (key == "profile") {
            // Two points make one span, the least that Lathe::Build turns into a surface.
            lathe.profile = ReadPoints<2>(value, 2);
        } else if (key == "segments") {
            lathe.segments = ReadCount(value, 3);
        } else if (key == "arc") {
            glm::vec2 arc{0.0f};
            codec::Numbers(value, &arc[0], 2);
            // Written as "not less", so equal ends and NaN are refused too. [0, 90] and [-90, 270]
            // pass; [350, 10] is refused and has to be written [350, 370].
            if (!(arc.x < arc.y) || arc.y - arc.x > 360.0f) {
                throw FieldValueError("[from, to] degrees, from below to, at most 360 apart",
                                      codec::Describe(value));
            }
            lathe.arc = arc;
        }
    }

    void ReadShapeField(const std::string& key, const json& value, Tube& tube) {
        if (key == "path") {
            tube.path = ReadPoints<3>(value, 2);
        } else if (key == "radius") {
            tube.radius = ReadSize(value);
        } else if (key == "radii") {
            tube.radii = ReadSizeList(value);
        } else if (key == "segments") {
            tube.segments = ReadCount(value, 3);
        } else if (key == "steps") {
            // One step is allowed here, where segments need three.
            tube.steps = ReadCount(value, 1);
        } else if (key == "caps") {
            const std::string& caps = ReadText(value, R"("round", "flat" or "open")");
            if (caps != "round" && caps != "flat" && caps != "open") {
                throw FieldValueError(R"("round", "flat" or "open")", codec::Describe(value));
            }
            // Only the three names get past the test above, so whatever is left is "open".
            tube.caps = caps == "round"  ? Tube::Caps::Round
                        : caps == "flat" ? Tube::Caps::Flat
                                         : Tube::Caps::Open;
        } else if (key == "closed") {
            tube.closed = ReadFlag(value);
        }
    }

    void ReadShapeField(const std::string& key, const json& value, Extrusion& extrusion) {
        if (key == "outline") {
            // Fewer than three points enclose no area.
            extrusion.outline = ReadPoints<2>(value, 3);
        } else if (key == "depth") {
            extrusion.depth = ReadSize(value);
        } else if (key == "radius") {
            extrusion.radius = ReadSize(value);
        }
    }

    // Held by reference, so the Place and the palette must outlive the reader. Both callers make a
    // reader for a single Read call.
    const Place& place_;
    const platform::Palette& palette_;
};

// The parts the blend shape changes, each with its fields in place of the part's.
void ReadBlendShape(const json& shape, const json& parts, const platform::Palette& palette, Place& place,
                    BlendShapeDefinition& out) {
    // The order of the two tests matters: looking up "parts" below relies on a JSON object that
    // has it.
    if (!shape.is_object() || !shape.contains("parts")) {
        place.Fail("", "expected an object with \"parts\", found " + codec::Describe(shape));
    }
    for (const auto& [key, value] : shape.items()) {
        if (key != "name" && key != "parts") {
            place.Fail(key, "expected a field of a blend shape (name, parts), found an unknown field");
        }
    }
    const json& changes = shape["parts"];
    if (!changes.is_object()) {
        place.Fail("parts", "expected an object of part names and the fields they replace, found " +
                                codec::Describe(changes));
    }
    for (const auto& item : changes.items()) {
        const std::string& name = item.key();
        const json& fields = item.value();
        // Set before the part is looked up, so that a name which fits no part is in the message.
        place.part = Quoted(name);
        // Searches the raw JSON, so the type is tested before the name is read as text. ReadModel
        // has read all the parts by now and refused repeated names, so at most one can match.
        const auto found = std::find_if(parts.begin(), parts.end(), [&](const json& part) {
            return part.is_object() && part.contains("name") && part["name"].is_string() &&
                   part["name"].get_ref<const std::string&>() == name;
        });
        if (found == parts.end()) {
            place.Fail("", "expected the name of one of the model's parts, found none so named");
        }
        if (!fields.is_object()) {
            place.Fail("", "expected an object of the fields replaced, found " + codec::Describe(fields));
        }
        const bool nested = found->contains("model");
        // A copy, since other blend shapes start from the same unchanged part.
        json changed = *found;
        for (const auto& [key, value] : fields.items()) {
            if (nested && key != "position" && key != "rotation" && key != "scale") {
                place.Fail(key,
                           "expected position, rotation or scale (a nested model moves as a whole), found "
                           "another field");
            }
            // Catches by name the fields that would surely break the match with the original
            // vertices. What depends on values, such as a lathe's end leaving the axis, is found
            // when ModelBuilder builds both and compares them.
            if (Holds(kTopologyFields, key)) {
                place.Fail(key,
                           "expected a field that keeps the part's vertices, found one that changes them");
            }
            // Compared only if the part has the list itself and the new value is a list as well.
            // Otherwise the part reader judges it: radii added to a tube without any must still
            // match its path.
            if (Holds(kPointLists, key) && found->contains(key) && (*found)[key].is_array() &&
                value.is_array() && (*found)[key].size() != value.size()) {
                place.Fail(key, "expected " + std::to_string((*found)[key].size()) +
                                    " points, as the part has, found " + std::to_string(value.size()));
            }
            // Replaces the field or adds it. A box of size [1, 1, 1] with the change {"size": [1,
            // 2, 1]} is read as the same box, twice as tall, with its other fields kept.
            changed[key] = value;
        }
        // The index in the JSON list is also the index in the model's parts, as ReadModel adds one
        // for each entry in order. `changed` and `parts` grow together, and ModelBuilder reads
        // entry k of both as a pair.
        out.changed.push_back(static_cast<std::size_t>(found - parts.begin()));
        out.parts.push_back(PartReader(place, palette).Read(changed));
        out.parts.back().label = place.part;
    }
}

// Reads all parts before the first blend shape, so a blend shape always changes parts that were
// found good by themselves.
ModelDefinition ReadModel(const std::string& file, const std::string& name, const json& value,
                          const platform::Palette& palette) {
    Place place{.file = file, .model = name, .blendShape = {}, .part = {}};
    if (!value.is_object()) {
        place.Fail("", "expected an object with \"parts\", found " + codec::Describe(value));
    }
    for (const auto& [key, field] : value.items()) {
        if (key != "parts" && key != "blendShapes") {
            place.Fail(key, "expected a field of a model (parts, blendShapes), found an unknown field");
        }
    }
    // Missing, not a list and empty are one fault; a model has at least one part.
    if (!value.contains("parts") || !value["parts"].is_array() || value["parts"].empty()) {
        place.Fail("parts",
                   "expected a list of at least one part, found " +
                       (value.contains("parts") ? codec::Describe(value["parts"]) : std::string("none")));
    }
    ModelDefinition model{.file = file, .name = name, .parts = {}, .blendShapes = {}};
    const json& parts = value["parts"];
    std::set<std::string> names;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The position serves as the label until a usable name is found. Both are set before the
        // part is read, so that its first fault can already say where it is.
        place.part = ByPlace(i);
        if (parts[i].is_object() && parts[i].contains("name") && parts[i]["name"].is_string()) {
            place.part = Quoted(parts[i]["name"].get_ref<const std::string&>());
        }
        ModelPart part = PartReader(place, palette).Read(parts[i]);
        // Unnamed parts are not compared, so a model may have several; a blend shape cannot refer
        // to them.
        if (!part.name.empty() && !names.insert(part.name).second) {
            place.Fail("name",
                       "expected a name no other part of the model has, found a second " + Quoted(part.name));
        }
        part.label = place.part;
        model.parts.push_back(std::move(part));
    }
    // Otherwise faults in the blend shapes would be reported in the last part.
    place.part.clear();
    if (value.contains("blendShapes")) {
        const json& shapes = value["blendShapes"];
        if (!shapes.is_array()) {
            place.Fail("blendShapes", "expected a list of blend shapes, found " + codec::Describe(shapes));
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // A fresh copy for each blend shape, because ReadBlendShape leaves the label of the
            // last part it read in it.
            Place shapePlace = place;
            shapePlace.blendShape =
                shapes[i].is_object() && shapes[i].contains("name") && shapes[i]["name"].is_string()
                    ? Quoted(shapes[i]["name"].get_ref<const std::string&>())
                    : ByPlace(i);
            BlendShapeDefinition shape{.label = shapePlace.blendShape, .changed = {}, .parts = {}};
            ReadBlendShape(shapes[i], parts, palette, shapePlace, shape);
            // Added in file order, which gives each blend shape its number.
            model.blendShapes.push_back(std::move(shape));
        }
    }
    return model;
}

std::vector<ModelDefinition> ReadModels(const std::string& path, const json& root,
                                        const platform::Palette& palette) {
    // The message describes "models" when it is there but of the wrong kind, and otherwise the
    // root.
    if (!root.is_object() || !root.contains("models") || !root["models"].is_object()) {
        throw platform::SceneFileError(
            path + ": expected an object with \"models\", an object of models, found " +
            codec::Describe(root.is_object() && root.contains("models") ? root["models"] : root));
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "models") {
            throw platform::SceneFileError(path + ": unknown key '" + key + "' (a models file has models)");
        }
    }
    std::vector<ModelDefinition> models;
    // Names cannot repeat within one object; the same name in two files is caught by
    // ModelCatalog::Add.
    for (const auto& [name, value] : root["models"].items()) {
        models.push_back(ReadModel(path, name, value, palette));
    }
    return models;
}

} // namespace

std::vector<ModelDefinition> ModelFileReader::Read(const std::string& path,
                                                   const platform::Palette& palette) {
    return ReadModels(path, platform::JsonFile::Read(path), palette);
}

// Takes the text directly and otherwise does the same as Read; `path` serves to name the source in
// messages and in the definitions.
std::vector<ModelDefinition> ModelFileReader::Parse(const std::string& path, const std::string& text,
                                                    const platform::Palette& palette) {
    return ReadModels(path, platform::JsonFile::Parse(path, text), palette);
}

} // namespace device::models
