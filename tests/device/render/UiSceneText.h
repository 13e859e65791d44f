// UiSceneText: small UI fixture scenes written as scene-file text: canvases at one unit per pixel and
// boxes placed by their lower-left corner in screen pixels.
#pragma once

#include <string>

namespace testing_support {

inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A root screen-space canvas at one unit per pixel holding `children` (comma separated objects).
inline std::string CanvasText(const std::string& name, int sortingOrder, const std::string& children,
                              const std::string& extra = "") {
    return R"({"name": )" + Quoted(name) + extra +
           R"(, "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"scaleMode": "ConstantPixelSize", "sortingOrder": )" +
           std::to_string(sortingOrder) + R"(}}], "children": [)" + children + "]}";
}

// An object whose rectangle's lower-left corner is at (x, y) of its parent's lower-left, w x h, with
// `components` after its RectTransform (each a JSON object, comma separated).
inline std::string BoxText(const std::string& name, float x, float y, float w, float h,
                           const std::string& components, const std::string& children = "",
                           const std::string& extra = "") {
    return R"({"name": )" + Quoted(name) + extra +
           R"(, "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
           std::to_string(h) + "]}}" + (components.empty() ? "" : ", " + components) + R"(], "children": [)" +
           children + "]}";
}

inline std::string ImageText(const std::string& colour, const std::string& fields = "") {
    return R"({"type": "Image", "fields": {"color": )" + colour + (fields.empty() ? "" : ", " + fields) +
           "}}";
}

inline std::string LabelText(const std::string& text, float fontSize, const std::string& alignment,
                             const std::string& colour = "[1, 1, 1, 1]") {
    return R"({"type": "Text", "fields": {"text": )" + Quoted(text) + R"(, "fontSize": )" +
           std::to_string(fontSize) + R"(, "color": )" + colour + R"(, "alignment": )" + Quoted(alignment) +
           "}}";
}

inline std::string SceneOf(const std::string& roots) {
    return R"({"objects": [)" + roots + "]}";
}

} // namespace testing_support
