// SceneFile: a scene described in JSON, checked and built into a Scene.
//
//   { "name": "shop",
//     "objects": [ { "name": "GameManager", "active": true, "tag": "Untagged", "layer": 0,
//                    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//                    "components": [ { "type": "GameManager", "enabled": true,
//                                      "fields": { "levels": "/Levels", "CamPos": ["/CamPos/Entry"] } } ],
//                    "children": [ ... ] } ],
//     "templates": [ ...objects that are cloned, never live... ] }
//
// Positions, rotations (Euler degrees) and scales are local. References are paths from the scene root
// ("/Levels/Entry/LeftDoor", "template:/Coin"), with "#Type" to pick a component. Every key, type,
// field, value and reference is checked; the first fault stops the build with one message naming the
// file, the object, the component, the field, what was expected and what was found.
//
// In any list of objects, `{"include": "shop/cutting.json"}` stands for the one object described in that
// file (relative to the including file's folder, never outside it), so a big scene can be kept in parts.
// Paths in references are still from the scene root, whichever file they are written in. The included
// files are parsed once and kept (by copies of the SceneFile too) for the next build, the scene's
// reload; a file that has changed since is parsed again. Colour fields may name the colours of the
// palette: the palette.json beside the scene's folder (assets/palette.json for assets/scenes/shop.json),
// or the one the file is given.
//
// A scene is bounded, so that a broken or hostile one is a message rather than the end of the memory or
// the stack: the bounds are far above what the shop needs (7 objects deep, 3 files in its longest
// chain of includes, 32 includes, 1,228 objects, 1,216 components, 634 KB of files). Every file is also
// bounded as JsonFile bounds it.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

class JsonFileCache;
class Palette;
class Scene;

class SceneFile {
public:
    // Objects inside objects, counted across included files.
    static constexpr int kDeepestObjects = 64;
    // Files including files, the scene's own file not counted.
    static constexpr std::size_t kLongestIncludeChain = 16;
    // Every include a build follows: a file included twice counts twice, as it builds twice.
    static constexpr std::size_t kMostIncludes = 1024;
    static constexpr std::size_t kMostObjects = 100'000;
    static constexpr std::size_t kMostComponents = 100'000;
    // The bytes of the scene's file and of every include a build follows.
    static constexpr std::size_t kMostBytes = std::size_t{32} << 20;

    // Reads and parses the file, and the palette beside its folder when there is one; throws SceneFileError
    // when either can not be read or is not JSON.
    static SceneFile Read(const std::string& path);
    // Parses `text` as if it were the file `path` (tests, embedded scenes).
    static SceneFile Parse(const std::string& path, const std::string& text);

    const std::string& Path() const { return path_; }
    // The scene's "name", else the file name without folder and extension.
    std::string SceneName() const;
    // Builds the objects into `scene`; throws SceneFileError with the first fault.
    void Build(Scene& scene) const;
    // The named colours colour fields may use from now on (shared by copies made after).
    void SetPalette(std::shared_ptr<const Palette> palette) { palette_ = std::move(palette); }
    // How many included files the builds so far have parsed.
    int IncludeParses() const;

private:
    SceneFile(std::string path, std::shared_ptr<const nlohmann::json> root, std::size_t bytes);
    std::string path_;
    std::shared_ptr<const nlohmann::json> root_;
    std::size_t bytes_;
    std::shared_ptr<JsonFileCache> includes_;
    std::shared_ptr<const Palette> palette_;
};

} // namespace platform
