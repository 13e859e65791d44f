/*
 * Turns the parsed JSON of an image file into a list of ImageRecipe, checking each field on the
 * way. Read walks the "textures" and "sprites" groups, Recipe reads one image, and Shape reads one
 * entry of its "draw" list through KindOf, ReadDressing and ReadGeometry. The small readers
 * (Number, Flag, Pair, Points, Colour) fetch a field, apply its default and check its range. A
 * Place travels along with the values to say where they are; its Fail throws
 * platform::SceneFileError, so the first mistake ends the reading and no partial list is returned.
 */
#include "device/images/ImageFileReader.h"

#include "platform/data/FieldCodec.h"
#include "platform/data/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

namespace device::images {
namespace {

using nlohmann::json;

// The largest width or height an image may have, itself included.
constexpr int kLargestSide = 2048;

// A bound as people write it: 0, 1, 0.5.
std::string Shown(float value) {
    // std::to_string writes six decimals, so 0.5 starts as "0.500000" and loses its trailing
    // zeros, while 1 becomes "1." and then loses the point too. The point also stops the erasing,
    // so 10 keeps its own zero.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Where in the file a value is, for messages.
class Place {
public:
    // An empty image name or a negative shape index means there is none, and Fail leaves that part
    // out. The path is kept by reference, so the string must outlive the Place.
    Place(const std::string& path, std::string image, int shape)
        : path_(path), image_(std::move(image)), shape_(shape) {}

    // For a value that is there but wrong. The overload below takes a finished reason and adds no
    // "expected", for missing fields and other cases with no value to describe. Neither returns,
    // and the readers rely on that: they use a value straight after its check with no else branch.
    [[noreturn]] void Fail(std::string_view field, const std::string& expected, const json& found) const {
        Fail(field, "expected " + expected + ", found " + platform::codec::Describe(found));
    }
    // Builds a message such as: path: image "button", draw 2, field "radius": reason. Draws are
    // counted from 0, as in the JSON list.
    [[noreturn]] void Fail(std::string_view field, const std::string& reason) const {
        std::string message = path_ + ": ";
        if (!image_.empty()) {
            message += "image \"" + image_ + "\", ";
        }
        if (shape_ >= 0) {
            message += "draw " + std::to_string(shape_) + ", ";
        }
        throw platform::SceneFileError(message + "field \"" + std::string(field) + "\": " + reason);
    }

private:
    // A reference to the caller's string, not a copy.
    const std::string& path_;
    std::string image_;
    int shape_;
};

// A missing field gives `fallback`, which is not itself checked against `least`, or fails when
// `required`. The comparison is made in double, before the value is narrowed to float.
float Number(const Place& place, const json& object, std::string_view field, float fallback, float least,
             bool required = false) {
    const auto found = object.find(field);
    if (found == object.end()) {
        if (required) {
            place.Fail(field, "a number, found nothing");
        }
        return fallback;
    }
    if (!found->is_number() || found->get<double>() < least) {
        // Callers pass -1e38f as `least` to mean no bound; anything at or below -1e30f is treated
        // so, which keeps that figure out of the message.
        place.Fail(field, least <= -1e30f ? "a number" : "a number of at least " + Shown(least), *found);
    }
    return found->get<float>();
}

// A missing field is false. Numbers and strings are refused, not converted, so 1 does not stand
// for true.
bool Flag(const Place& place, const json& object, std::string_view field) {
    const auto found = object.find(field);
    if (found == object.end()) {
        return false;
    }
    if (!found->is_boolean()) {
        place.Fail(field, "true or false", *found);
    }
    return found->get<bool>();
}

// Reads exactly two numbers and holds both to the same `least`. The default of -1e38f means no
// bound, as in Number, and the message then leaves it out.
glm::vec2 Pair(const Place& place, const json& object, std::string_view field, glm::vec2 fallback,
               bool required, float least = -1e38f) {
    const auto found = object.find(field);
    if (found == object.end()) {
        if (required) {
            place.Fail(field, "two numbers [x, y], found nothing");
        }
        return fallback;
    }
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number() ||
        (*found)[0].get<double>() < least || (*found)[1].get<double>() < least) {
        place.Fail(field, least > -1e30f ? "two numbers of at least " + Shown(least) : "two numbers [x, y]",
                   *found);
    }
    return {(*found)[0].get<float>(), (*found)[1].get<float>()};
}

// The points are required, at least `least` of them: ReadGeometry asks for 2 for a line and 3 for
// a polygon.
std::vector<glm::vec2> Points(const Place& place, const json& object, std::size_t least) {
    const auto found = object.find("points");
    if (found == object.end() || !found->is_array()) {
        // With the field missing there is no value to dereference, so a null json stands in for it
        // in the message.
        place.Fail("points", "a list of [x, y] points", found == object.end() ? json() : *found);
    }
    std::vector<glm::vec2> points;
    for (const json& point : *found) {
        // Describes the one bad point, not the whole list, so that the message shows which value
        // is wrong.
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            place.Fail("points", "a list of [x, y] points, one of them", point);
        }
        points.emplace_back(point[0].get<float>(), point[1].get<float>());
    }
    if (points.size() < least) {
        place.Fail("points",
                   "at least " + std::to_string(least) + " points, found " + std::to_string(points.size()));
    }
    return points;
}

// A palette colour with the object's `alpha` and `shade` (below 1 darker, above 1 toward white).
glm::vec4 Colour(const Place& place, const json& object, std::string_view field, std::string_view alphaField,
                 const platform::Palette& palette) {
    const auto found = object.find(field);
    if (found == object.end()) {
        place.Fail(field, "a palette colour, found nothing");
    }
    // A value that is not a string and a name the palette does not have both end as an empty
    // optional, so one message listing the palette's names serves both.
    const auto colour = found->is_string() ? palette.Find(found->get<std::string>()) : std::nullopt;
    if (!colour) {
        place.Fail(field, "a palette colour (" + palette.Names() + ")", *found);
    }
    glm::vec4 result = *colour;
    const float alpha = Number(place, object, alphaField, 1.0f, 0.0f);
    // The default is 1, so a value above 1 can only come from the field itself and object.at finds
    // it. The same holds for `shade` below.
    if (alpha > 1.0f) {
        place.Fail(alphaField, "a number from 0 to 1", object.at(alphaField));
    }
    // Replaces whatever alpha the palette colour had; without the field the result is opaque.
    result.a = alpha;
    // Only a main colour is shaded. A border colour in the same object keeps its palette value
    // whatever `shade` says.
    if (field == "color") {
        const float shade = Number(place, object, "shade", 1.0f, 0.0f);
        if (shade > 2.0f) {
            place.Fail("shade", "a number from 0 to 2", object.at("shade"));
        }
        // Up to 1 the shade multiplies, and from there to 2 it moves each channel toward 1 by the
        // part above 1. For (0.8, 0.4, 0.2), shade 0.5 gives (0.4, 0.2, 0.1) and 1.5 gives (0.9,
        // 0.7, 0.6); 0 is black, 1 changes nothing and 2 is white.
        const glm::vec3 rgb{result};
        result =
            glm::vec4(shade <= 1.0f ? rgb * shade : rgb + (glm::vec3(1.0f) - rgb) * (shade - 1.0f), alpha);
    }
    return result;
}

// The names a file may use for "shape". A new kind needs an entry here and in FieldsOf, a case in
// ReadGeometry and its name in KindOf's message.
const std::map<std::string, ShapeKind, std::less<>>& Kinds() {
    static const std::map<std::string, ShapeKind, std::less<>> kinds = {
        {"rect", ShapeKind::Rect},       {"circle", ShapeKind::Circle},   {"line", ShapeKind::Line},
        {"polygon", ShapeKind::Polygon}, {"stripes", ShapeKind::Stripes}, {"dots", ShapeKind::Dots},
        {"ticks", ShapeKind::Ticks},     {"weave", ShapeKind::Weave},
    };
    return kinds;
}

// The fields a kind reads besides those every shape has.
const std::set<std::string, std::less<>>& FieldsOf(ShapeKind kind) {
    static const std::map<ShapeKind, std::set<std::string, std::less<>>> fields = {
        {ShapeKind::Rect, {"at", "size", "radius", "border", "borderColor", "shadow"}},
        {ShapeKind::Circle, {"center", "radius", "ring", "border", "borderColor", "shadow"}},
        {ShapeKind::Line, {"points", "width", "dash", "closed", "smooth", "shadow"}},
        {ShapeKind::Polygon, {"points", "radius", "smooth", "border", "borderColor", "shadow"}},
        {ShapeKind::Stripes, {"spacing", "width", "angle", "offset"}},
        {ShapeKind::Dots, {"cell", "radius", "stagger"}},
        {ShapeKind::Ticks, {"spacing", "width", "length", "offset", "edge"}},
        {ShapeKind::Weave, {"cell", "width"}},
    };
    // Throws std::out_of_range for a kind that has no entry, which would not be reported as a
    // mistake in the file.
    return fields.at(kind);
}

// Reads a shape's nested shadow object. Unknown keys are refused first, so a misspelt field is
// reported and not silently replaced by its default.
ImageShadow Shadow(const Place& place, const json& value, const platform::Palette& palette) {
    if (!value.is_object()) {
        place.Fail("shadow", "an object {blur, offset, color, alpha}", value);
    }
    for (const auto& entry : value.items()) {
        if (entry.key() != "blur" && entry.key() != "offset" && entry.key() != "color" &&
            entry.key() != "alpha") {
            place.Fail("shadow", "only blur, offset, color and alpha, found \"" + entry.key() + "\"");
        }
    }
    ImageShadow shadow;
    // The fallbacks for blur and offset are the values a new ImageShadow starts with, so the
    // defaults live in that type.
    shadow.blur = Number(place, value, "blur", shadow.blur, 0.0f);
    shadow.offset = Pair(place, value, "offset", shadow.offset, false);
    // Colour would refuse a missing colour as well; checking here files the message under
    // "shadow", where "color" alone could be taken for the shape's own.
    if (!value.contains("color")) {
        place.Fail("shadow", "a shadow colour, found nothing");
    }
    shadow.colour = Colour(place, value, "color", "alpha", palette);
    return shadow;
}

// The kind the shape names, its fields checked against the kind's.
ShapeKind KindOf(const Place& place, const json& value) {
    if (!value.is_object()) {
        place.Fail("shape", R"(an object with a "shape")", value);
    }
    const auto kindValue = value.find("shape");
    // A missing field, one that is not a string and an unknown name all end as the end iterator,
    // so the one check below covers the three.
    const auto kind = kindValue != value.end() && kindValue->is_string()
                          ? Kinds().find(kindValue->get<std::string>())
                          : Kinds().end();
    if (kind == Kinds().end()) {
        place.Fail("shape", "one of rect, circle, line, polygon, stripes, dots, ticks, weave",
                   kindValue == value.end() ? json() : *kindValue);
    }
    const ShapeKind shape = kind->second;
    // `clip` is kept out of the FieldsOf sets and allowed here for these four kinds only; a
    // pattern such as stripes or dots is refused one.
    const bool mayClip = shape == ShapeKind::Rect || shape == ShapeKind::Circle ||
                         shape == ShapeKind::Polygon || shape == ShapeKind::Line;
    const auto& allowed = FieldsOf(shape);
    // This check is what lets ReadDressing look for border and shadow without asking about the
    // kind: a line with a border, or dots with a shadow, has already failed here.
    for (const auto& entry : value.items()) {
        const std::string& key = entry.key();
        if (key != "shape" && key != "color" && key != "alpha" && key != "shade" &&
            !(key == "clip" && mayClip) && !allowed.contains(key)) {
            place.Fail(key, "no such field for a " + kind->first);
        }
    }
    return shape;
}

// The fields of the shape's own kind.
void ReadGeometry(const Place& place, const json& value, glm::ivec2 size, ImageShape& shape) {
    // shape.kind must be set before this runs. In the Number calls the first figure is the
    // fallback and the second the least value allowed; with `required` the fallback is never used.
    switch (shape.kind) {
    case ShapeKind::Rect:
        shape.at = Pair(place, value, "at", {}, true);
        shape.size = Pair(place, value, "size", {}, true, 0.0f);
        shape.radius = Number(place, value, "radius", 0.0f, 0.0f);
        break;
    case ShapeKind::Circle:
        shape.center = Pair(place, value, "center", {}, true);
        shape.radius = Number(place, value, "radius", 0.0f, 0.0f, true);
        shape.ring = Number(place, value, "ring", 0.0f, 0.0f);
        break;
    case ShapeKind::Line:
        shape.points = Points(place, value, 2);
        shape.width = Number(place, value, "width", 2.0f, 0.0f);
        shape.dash = Pair(place, value, "dash", {}, false, 0.0f);
        shape.closed = Flag(place, value, "closed");
        shape.smooth = Flag(place, value, "smooth");
        break;
    case ShapeKind::Polygon:
        shape.points = Points(place, value, 3);
        shape.radius = Number(place, value, "radius", 0.0f, 0.0f);
        shape.smooth = Flag(place, value, "smooth");
        break;
    case ShapeKind::Stripes:
        // The least value of 1 here, and for the ticks' spacing and the cells below, refuses a
        // repeat distance of 0 or less.
        shape.spacing = Number(place, value, "spacing", 0.0f, 1.0f, true);
        shape.width = Number(place, value, "width", 0.0f, 0.0f, true);
        // An angle or offset may be negative, so both are read without a lower bound.
        shape.angle = Number(place, value, "angle", 0.0f, -1e38f);
        shape.offset = Number(place, value, "offset", 0.0f, -1e38f);
        break;
    case ShapeKind::Dots:
        shape.cell = Pair(place, value, "cell", {}, true, 1.0f);
        shape.radius = Number(place, value, "radius", 0.0f, 0.0f, true);
        shape.stagger = Flag(place, value, "stagger");
        break;
    case ShapeKind::Ticks: {
        shape.spacing = Number(place, value, "spacing", 0.0f, 1.0f, true);
        shape.width = Number(place, value, "width", 0.0f, 0.0f, true);
        shape.length = Number(place, value, "length", 0.0f, 0.0f, true);
        shape.offset = Number(place, value, "offset", 0.0f, -1e38f);
        // Ticks have no size field of their own, so they take the size of the whole image.
        shape.size = glm::vec2(size);
        // Without the field, fromBottom keeps the value a new ImageShape has.
        if (const auto edge = value.find("edge"); edge != value.end()) {
            if (!edge->is_string() || (*edge != "top" && *edge != "bottom")) {
                place.Fail("edge", R"("top" or "bottom")", *edge);
            }
            shape.fromBottom = *edge == "bottom";
        }
        break;
    }
    case ShapeKind::Weave:
        shape.cell = Pair(place, value, "cell", {}, true, 1.0f);
        shape.width = Number(place, value, "width", 0.0f, 0.0f, true);
        break;
    }
}

// What every kind may have: its colour, a clip, a border and a shadow.
void ReadDressing(const Place& place, const json& value, const platform::Palette& palette,
                  ImageShape& shape) {
    if (const auto clip = value.find("clip"); clip != value.end()) {
        if (!clip->is_string() || (*clip != "inside" && *clip != "outside")) {
            place.Fail("clip", R"("inside" or "outside")", *clip);
        }
        shape.clip = *clip == "inside" ? ShapeClip::Inside : ShapeClip::Outside;
    }
    // A clip paints nothing, so needs no colour.
    if (shape.clip == ShapeClip::None || value.contains("color")) {
        // A clip that does name a colour still has it read and checked, so a wrong one is
        // reported.
        shape.colour = Colour(place, value, "color", "alpha", palette);
    }
    // The border's width and colour come together or not at all: either one alone fails, with the
    // message under the field that is missing.
    if (value.contains("border")) {
        shape.border = Number(place, value, "border", 0.0f, 0.0f);
        if (!value.contains("borderColor")) {
            place.Fail("borderColor", "a palette colour for the border, found nothing");
        }
        // Uses the same "alpha" as the fill, so a shape with alpha 0.5 has its border at 0.5 too.
        shape.borderColour = Colour(place, value, "borderColor", "alpha", palette);
    } else if (value.contains("borderColor")) {
        place.Fail("border", "a width for the border colour, found nothing");
    }
    if (const auto shadow = value.find("shadow"); shadow != value.end()) {
        shape.shadow = Shadow(place, *shadow, palette);
    }
}

ImageShape Shape(const Place& place, const json& value, glm::ivec2 size, const platform::Palette& palette) {
    ImageShape shape;
    // Goes first, because it checks that the value is an object with known fields, and
    // ReadGeometry switches on the kind it sets.
    shape.kind = KindOf(place, value);
    ReadDressing(place, value, palette, shape);
    ReadGeometry(place, value, size, shape);
    return shape;
}

ImageRecipe Recipe(const std::string& path, const std::string& name, const json& value, bool sprite,
                   const platform::Palette& palette) {
    // The index of -1 marks mistakes in the image itself; the shapes get a Place of their own
    // below.
    const Place place(path, name, -1);
    if (!value.is_object()) {
        place.Fail("size", "an object with a size and shapes to draw", value);
    }
    // Only a sprite may have a slice or a margin. For a texture they are refused here, so both are
    // 0 in its recipe.
    for (const auto& entry : value.items()) {
        const std::string& key = entry.key();
        if (key != "size" && key != "draw" && !(sprite && (key == "slice" || key == "margin"))) {
            place.Fail(key, sprite ? "no such field for a sprite (size, slice, margin, draw)"
                                   : "no such field for a texture (size, draw)");
        }
    }
    ImageRecipe recipe;
    recipe.name = name;
    recipe.file = path;
    recipe.sprite = sprite;
    const auto size = value.find("size");
    // The tests run left to right and stop at the first that holds, so the elements are read only
    // once they are known to be two integers. A number written as 64.0 is a float in JSON and is
    // refused.
    if (size == value.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer() || (*size)[0].get<int>() < 1 || (*size)[1].get<int>() < 1 ||
        (*size)[0].get<int>() > kLargestSide || (*size)[1].get<int>() > kLargestSide) {
        place.Fail("size", "two whole numbers [width, height] from 1 to " + std::to_string(kLargestSide),
                   size == value.end() ? json() : *size);
    }
    recipe.width = (*size)[0].get<int>();
    recipe.height = (*size)[1].get<int>();
    const auto edge = [&](std::string_view field) {
        // The same amount is taken from both sides, so twice it must fit the smaller one: in an
        // image of 64 x 48, 24 passes and 25 fails, as 50 is more than 48. The lambda reads
        // recipe.width and recipe.height, so it is called after they are set. The default of 0
        // passes both tests, so value.at finds the field whenever one fails.
        const float pixels = Number(place, value, field, 0.0f, 0.0f);
        if (pixels != std::floor(pixels) ||
            2.0f * pixels > static_cast<float>(std::min(recipe.width, recipe.height))) {
            place.Fail(field, "a whole number of pixels, at most half the image's smaller side",
                       value.at(field));
        }
        return static_cast<int>(pixels);
    };
    recipe.slice = edge("slice");
    recipe.margin = edge("margin");
    const auto draw = value.find("draw");
    // An image must draw something: a missing list, one of another type and an empty one are all
    // refused.
    if (draw == value.end() || !draw->is_array() || draw->empty()) {
        place.Fail("draw", "a list of shapes, at least one", draw == value.end() ? json() : *draw);
    }
    // Shapes keep the order of the file. Each gets a Place with its index, so a message can point
    // to the draw it is about.
    for (std::size_t i = 0; i < draw->size(); ++i) {
        recipe.shapes.push_back(Shape(Place(path, name, static_cast<int>(i)), (*draw)[i],
                                      {recipe.width, recipe.height}, palette));
    }
    return recipe;
}

} // namespace

std::vector<ImageRecipe> ImageFileReader::Read(const std::string& path, const json& file,
                                               const platform::Palette& palette) {
    const Place place(path, "", -1);
    if (!file.is_object()) {
        place.Fail("textures", R"(an object of "textures" and "sprites")", file);
    }
    // An empty object is accepted and gives an empty list, as does a group with no images in it.
    std::vector<ImageRecipe> recipes;
    // nlohmann::json keeps an object's keys sorted, so sprites come before textures and the images
    // of a group are in order of name, whatever the order in the file.
    for (const auto& entry : file.items()) {
        const bool sprite = entry.key() == "sprites";
        if (!sprite && entry.key() != "textures") {
            place.Fail(entry.key(), R"(only "textures" and "sprites")");
        }
        if (!entry.value().is_object()) {
            place.Fail(entry.key(), "an object of named images", entry.value());
        }
        // A name may stand once in each group, and both recipes are then added; recipe.sprite
        // tells them apart.
        for (const auto& image : entry.value().items()) {
            recipes.push_back(Recipe(path, image.key(), image.value(), sprite, palette));
        }
    }
    return recipes;
}

} // namespace device::images
