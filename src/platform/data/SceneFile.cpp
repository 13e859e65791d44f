/*
 * Turns a scene's JSON into objects in a Scene. SceneFile holds the parsed document, its size, an
 * optional palette and a cache for included files, and Build hands them to a fresh Builder. The
 * Builder first makes objects, templates and components, noting each component in pending_, then
 * reads the components' fields, then checks the required ones; a field can thus refer to an object
 * described later. Names and descriptions are kept as views and pointers into the JSON documents,
 * which must outlive the build.
 */
#include "platform/data/SceneFile.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/DataFiles.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/JsonFile.h"
#include "platform/data/JsonFileCache.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* kTemplatePrefix = "template:";
constexpr const char* kInclude = "include";

// Builds one file into a scene; remembers where it is for the messages.
class Builder : public ReadContext {
public:
    Builder(const std::string& file, std::size_t bytes, Scene& scene, JsonFileCache& includes,
            const Palette* palette)
        : scene_(scene), includes_(includes), palette_(palette), bytes_(bytes) {
        // The scene's own file opens the chain, so an include that leads back to it is caught like
        // any other loop.
        files_.push_back(Chained{.name = &fileNames_.emplace_back(file),
                                 .normal = std::filesystem::path(file).lexically_normal().string()});
        // These two entries must stay first and in this order, as kRoot is index 0 and
        // kTemplateRoot is index 1. PathOf stops at either one, so the parent given here is not
        // followed.
        nodes_.push_back(PathNode{.parent = kRoot, .name = {}, .objects = {}});
        nodes_.push_back(PathNode{.parent = kRoot, .name = kTemplatePrefix, .objects = {}});
    }

    void Build(const json& root) {
        if (!root.is_object()) {
            Fail("", "expected an object with \"objects\", found " + codec::Describe(root));
        }
        for (const auto& [key, value] : root.items()) {
            if (key != "name" && key != "objects" && key != "templates") {
                Fail("", "unknown key '" + key + "' (a scene has name, objects and templates)");
            }
        }
        if (root.contains("name") && !root["name"].is_string()) {
            Fail("", "key name: expected a text, found " + codec::Describe(root["name"]));
        }
        // Checked before root["objects"] is read, because nlohmann's operator[] on a const object
        // needs the key to exist.
        if (!root.contains("objects")) {
            Fail("", "expected the key \"objects\", found none");
        }
        // Covers the scene's own file; CreateIncluded repeats the check as each include adds to
        // bytes_.
        if (bytes_ > SceneFile::kMostBytes) {
            Fail("", TooMuch("bytes in its files", SceneFile::kMostBytes));
        }
        CreateAll(root["objects"], false);
        if (root.contains("templates")) {
            CreateAll(root["templates"], true);
        }
        // Starts once all objects and templates exist, so Objects can find any of them whatever
        // their order in the file. Components of templates are in pending_ too and are read and
        // checked like the rest.
        for (const PendingComponent& pending : pending_) {
            ReadFields(pending);
        }
        // Only now is every reference resolved.
        for (const PendingComponent& pending : pending_) {
            CheckRequired(pending);
        }
    }

    // Follows the path name by name from the scene's root, or the templates' ("template:/Coin").
    std::vector<GameObject*> Objects(std::string_view path) override {
        // "/Room/Door" takes "Room" under node 0, then "Door" under the node that gave.
        // "template:/Coin" starts at node 1 instead. A path without its leading slash finds
        // nothing.
        std::size_t node = kRoot;
        if (path.starts_with(kTemplatePrefix)) {
            node = kTemplateRoot;
            path.remove_prefix(std::string_view(kTemplatePrefix).size());
        }
        if (path.empty()) {
            return {};
        }
        while (!path.empty()) {
            if (path.front() != '/') {
                return {};
            }
            path.remove_prefix(1);
            const std::string_view name = path.substr(0, path.find('/'));
            // Object names are never empty, so "/Room/" and "//Door" fail here on the empty name
            // between or after the slashes.
            const auto child = children_.find({node, name});
            if (child == children_.end()) {
                return {};
            }
            node = child->second;
            path.remove_prefix(name.size());
        }
        // Holds several objects when siblings share a name, so the caller can tell an ambiguous
        // path from a good one.
        return nodes_[node].objects;
    }

    const Palette* Colours() const override { return palette_; }

private:
    static constexpr std::size_t kRoot = 0;
    static constexpr std::size_t kTemplateRoot = 1;

    // A component whose fields are still to be read. The description points into a JSON document
    // and the file name into fileNames_, both of which stay in place until the build is over.
    struct PendingComponent {
        const json* description;
        Component* component;
        const TypeInfo* type;
        std::size_t node;
        const std::string* file;
    };

    // One path of the scene: its last name and the path it is under. The paths form a tree, so a deep
    // scene keeps each name once instead of a copy of every ancestor's name for each object.
    struct PathNode {
        std::size_t parent;
        std::string_view name;
        std::vector<GameObject*> objects;
    };

    // A file of the chain of includes being read: its name as written, and as compared.
    struct Chained {
        const std::string* name;
        std::string normal;
    };

    const std::string& File() const { return *files_.back().name; }

    // "/Room/Door", "template:/Coin", "" for the scene's root.
    std::string PathOf(std::size_t node) const {
        // Parents are reached from the leaf upwards, so the names are gathered in reverse and
        // joined backwards. Door under Room is gathered as Door, Room and comes out as
        // "/Room/Door".
        std::vector<std::string_view> names;
        for (; node != kRoot && node != kTemplateRoot; node = nodes_[node].parent) {
            names.push_back(nodes_[node].name);
        }
        std::string path = node == kTemplateRoot ? kTemplatePrefix : "";
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            path += '/';
            path += *name;
        }
        return path;
    }

    std::string ObjectAt(std::size_t node) const { return "object " + PathOf(node); }
    // Where an object under `parent` whose name is not known yet is.
    std::string ObjectUnder(std::size_t parent) const { return "object " + PathOf(parent) + "/..."; }

    static std::string TooMuch(const std::string& what, std::size_t most) {
        return "more than " + std::to_string(most) + " " + what + ", the most a scene may have";
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        FailIn(File(), where, problem);
    }

    // Takes the file as an argument for the later passes: by then the include chain has shrunk
    // back to the scene's own file, and File() would name the wrong one.
    [[noreturn]] static void FailIn(const std::string& file, const std::string& where,
                                    const std::string& problem) {
        throw SceneFileError(file + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    // `{"include": "shop/cutting.json"}` stands for the one object described in that file, read relative
    // to the including file's folder, so a big scene can be kept as one file per part of it. The name stays
    // inside the scene's folder tree: no absolute paths, no "..".
    void CreateIncluded(const json& description, GameObject* parent, std::size_t parentNode, bool asTemplate,
                        int depth) {
        // The include key must stand alone, so the including file can not add a position or
        // another name; those belong in the included file.
        if (description.size() != 1 || !description[kInclude].is_string()) {
            Fail(ObjectUnder(parentNode), "key include: expected only \"include\" with a file name, found " +
                                              codec::Describe(description));
        }
        const std::string& name = description[kInclude].get_ref<const std::string&>();
        const std::filesystem::path relative(name);
        // Looks at each part of the path, so "a/../b.json" is refused although it would end up
        // inside the folder, while a name such as "a..b.json" is accepted.
        const bool escapes = std::any_of(relative.begin(), relative.end(),
                                         [](const std::filesystem::path& part) { return part == ".."; });
        if (name.empty() || relative.is_absolute() || escapes) {
            Fail(ObjectUnder(parentNode),
                 "key include: expected a file name inside the scene's folder, found " +
                     codec::Describe(description[kInclude]));
        }
        // Relative to the file being read, not to the scene: "shop/cutting.json" in
        // assets/scenes/main.json gives assets/scenes/shop/cutting.json, and "knife.json" in that
        // one gives assets/scenes/shop/knife.json.
        const std::string file = (std::filesystem::path(File()).parent_path() / relative).string();
        // Compared as written once "." and doubled slashes are gone: "./loop.json" is loop.json.
        std::string normal = std::filesystem::path(file).lexically_normal().string();
        // Searches only the files open at this moment. The same file may be included twice side by
        // side, and each include makes objects of its own.
        if (std::any_of(files_.begin(), files_.end(), [&](const Chained& f) { return f.normal == normal; })) {
            Fail(ObjectUnder(parentNode), "key include: '" + name + "' includes itself");
        }
        // files_ counts the scene's own file as well, so with a limit of N the scene may have N
        // included files open below it, and the next one fails.
        if (files_.size() > SceneFile::kLongestIncludeChain) {
            Fail(ObjectUnder(parentNode), "key include: '" + name + "' is included through more than " +
                                              std::to_string(SceneFile::kLongestIncludeChain) +
                                              " files, the most a scene may chain");
        }
        if (++includeCount_ > SceneFile::kMostIncludes) {
            Fail(ObjectUnder(parentNode), "key include: " + TooMuch("includes", SceneFile::kMostIncludes));
        }
        std::size_t bytes = 0;
        // The reference is to the document, not to the vector's element. Create may include more
        // files and make included_ reallocate, which moves the shared pointers but leaves the
        // documents where they are.
        const json& included = *included_.emplace_back(includes_.Read(file, bytes));
        bytes_ += bytes;
        if (bytes_ > SceneFile::kMostBytes) {
            // Shifting right by 20 divides by 1,048,576, which turns the byte limit into whole MiB
            // for the message.
            Fail(ObjectUnder(parentNode), "key include: '" + name + "' takes the scene past " +
                                              std::to_string(SceneFile::kMostBytes >> 20) +
                                              " MiB of files, the most a scene may read");
        }
        files_.push_back(Chained{.name = &fileNames_.emplace_back(file), .normal = std::move(normal)});
        // Passes the parent and depth on unchanged, since the included object takes the place of
        // the include entry and adds no level. That object may itself be an include; the chain
        // limit bounds such a run.
        Create(included, parent, parentNode, asTemplate, depth);
        files_.pop_back();
    }

    void CreateAll(const json& list, bool templates) {
        const char* key = templates ? "templates" : "objects";
        if (!list.is_array()) {
            Fail("", std::string("key ") + key + ": expected an array of objects, found " +
                         codec::Describe(list));
        }
        for (const json& description : list) {
            Create(description, nullptr, templates ? kTemplateRoot : kRoot, templates, 1);
        }
    }

    // `depth` counts the objects down from the scene's root, this one included.
    void Create(const json& description, GameObject* parent, std::size_t parentNode, bool asTemplate,
                int depth) {
        if (!description.is_object()) {
            Fail(ObjectUnder(parentNode), "expected an object, found " + codec::Describe(description));
        }
        // Comes before the depth and object counts, so an include entry is not counted as an
        // object; the object it stands for is counted when Create runs for it.
        if (description.contains(kInclude)) {
            CreateIncluded(description, parent, parentNode, asTemplate, depth);
            return;
        }
        if (depth > SceneFile::kDeepestObjects) {
            Fail(ObjectUnder(parentNode), "nested deeper than " + std::to_string(SceneFile::kDeepestObjects) +
                                              " objects, the most a scene may nest");
        }
        // Counted before the object is made, so the scene never holds more than the limit: the
        // object that reaches kMostObjects is made and the next one fails.
        if (++objectCount_ > SceneFile::kMostObjects) {
            Fail(ObjectUnder(parentNode), TooMuch("objects", SceneFile::kMostObjects));
        }
        const std::string& name = NameOf(description, parentNode);
        const std::size_t node = NodeOf(parentNode, name);

        // Only the top object of a template is made with CreateTemplate. Its descendants have a
        // parent and take the first branch, attached to the parent's transform like any child.
        GameObject& object = parent != nullptr
                                 ? scene_.CreateObject(name, &parent->GetTransform())
                                 : (asTemplate ? scene_.CreateTemplate(name) : scene_.CreateObject(name));
        // Recorded as soon as the object exists, so the second pass can resolve paths to it.
        nodes_[node].objects.push_back(&object);

        // JSON objects do not keep their order: take the keys in a fixed one, so an object's own components
        // are made (and later woken and updated) before its children's.
        CheckObjectKeys(description, node);
        auto has = [&description](const char* key) { return description.contains(key); };
        // Read ahead of the components, so a bad value is reported first, but applied at the end
        // of Create, when the components and children have been made.
        const bool active = has("active") ? Read<bool>(node, "active", description["active"]) : true;
        Place(object, description, node);
        if (has("components")) {
            CreateComponents(object, description["components"], node);
        }
        if (has("children")) {
            const json& children = description["children"];
            if (!children.is_array()) {
                Fail(ObjectAt(node),
                     "key children: expected an array of objects, found " + codec::Describe(children));
            }
            for (const json& child : children) {
                // Passes the node as well as the object: the object gives the transform to attach
                // to, the node gives the path the child is filed under.
                Create(child, &object, node, asTemplate, depth + 1);
            }
        }
        object.SetActive(active);
    }

    // The path `name` under `parent`, made when it is new.
    std::size_t NodeOf(std::size_t parent, std::string_view name) {
        // The new node's index is the size of nodes_ before the push, so the map entry and the
        // push must stay together. Two siblings called Coin get one node, and if each has a child
        // Body, "/Coin/Body" holds two objects.
        const auto [child, isNew] = children_.try_emplace({parent, name}, nodes_.size());
        if (isNew) {
            nodes_.push_back(PathNode{.parent = parent, .name = name, .objects = {}});
        }
        return child->second;
    }

    const std::string& NameOf(const json& description, std::size_t parentNode) const {
        // The tests run from left to right: the key is there, it is text, it is not empty. get_ref
        // throws nlohmann's own exception for a value of another type, so the text test has to
        // come before it.
        if (!description.contains("name") || !description["name"].is_string() ||
            description["name"].get_ref<const std::string&>().empty()) {
            Fail(ObjectUnder(parentNode),
                 "key name: expected a non-empty text, found " +
                     (description.contains("name") ? codec::Describe(description["name"]) : "none"));
        }
        const std::string& name = description["name"].get_ref<const std::string&>();
        // A slash in a name would be taken for a separator when Objects splits a path, so such an
        // object could not be reached.
        if (name.find_first_of("/#") != std::string::npos) {
            Fail(ObjectUnder(parentNode), "key name: expected a name without '/' or '#', found " +
                                              codec::Describe(description["name"]));
        }
        // Refers to the text inside the JSON document. The nodes and the keys of children_ keep
        // views of it, so returning a copy would leave them dangling.
        return name;
    }

    void CheckObjectKeys(const json& description, std::size_t node) const {
        static const std::array<std::string_view, 9> kKeys = {
            "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : description.items()) {
            if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
                Fail(ObjectAt(node), "unknown key '" + key +
                                         "' (an object has name, active, tag, layer, position, rotation, "
                                         "scale, components and children)");
            }
        }
    }

    // The object's tag, layer and local transform, those the description gives.
    void Place(GameObject& object, const json& description, std::size_t node) {
        auto has = [&description](const char* key) { return description.contains(key); };
        if (has("tag")) {
            object.SetTag(Read<std::string>(node, "tag", description["tag"]));
        }
        if (has("layer")) {
            const int layer = Read<int>(node, "layer", description["layer"]);
            // Both ends are accepted: 0 and 31 pass, -1 and 32 fail.
            if (layer < 0 || layer > 31) {
                Fail(ObjectAt(node), "key layer: expected a layer from 0 to 31, found " +
                                         codec::Describe(description["layer"]));
            }
            object.SetLayer(layer);
        }
        if (has("position")) {
            object.GetTransform().SetLocalPosition(
                Read<glm::vec3>(node, "position", description["position"]));
        }
        if (has("rotation")) {
            object.GetTransform().SetLocalRotation(
                Read<glm::quat>(node, "rotation", description["rotation"]));
        }
        if (has("scale")) {
            object.GetTransform().SetLocalScale(Read<glm::vec3>(node, "scale", description["scale"]));
        }
    }

    void CreateComponents(GameObject& object, const json& list, std::size_t node) {
        if (!list.is_array()) {
            Fail(ObjectAt(node),
                 "key components: expected an array of components, found " + codec::Describe(list));
        }
        for (const json& description : list) {
            if (!description.is_object() || !description.contains("type") ||
                !description["type"].is_string()) {
                Fail(ObjectAt(node), "component: expected an object with a \"type\" text, found " +
                                         codec::Describe(description));
            }
            const std::string& typeName = description["type"].get_ref<const std::string&>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            // Record types share the registry with components, so a resource type named here is
            // found but refused.
            if (type == nullptr || !type->IsComponent()) {
                Fail(ObjectAt(node), "unknown component type '" + typeName + "'");
            }
            // A lambda, so the path is put together only when a message needs it and not for every
            // component.
            const auto where = [&] { return ObjectAt(node) + ", component " + typeName; };
            for (const auto& [key, value] : description.items()) {
                if (key != "type" && key != "enabled" && key != "fields") {
                    Fail(where(), "unknown key '" + key + "' (a component has type, enabled and fields)");
                }
            }
            if (++componentCount_ > SceneFile::kMostComponents) {
                Fail(where(), TooMuch("components", SceneFile::kMostComponents));
            }
            // The component is made now and its fields are read later. Its address goes into
            // pending_, so it must stay where it is until the build ends.
            Component& component = type->create(object);
            if (description.contains("enabled")) {
                const json& enabled = description["enabled"];
                if (!enabled.is_boolean()) {
                    Fail(where(), "key enabled: expected true or false, found " + codec::Describe(enabled));
                }
                component.SetEnabled(enabled.get<bool>());
            }
            // Checked here although it is used in the second pass, where ReadFieldsInto takes it
            // to be an object.
            if (description.contains("fields") && !description["fields"].is_object()) {
                Fail(where(),
                     "key fields: expected an object, found " + codec::Describe(description["fields"]));
            }
            // Keeps the name of the file being read at this point, because the chain will have
            // moved on when the fields are read. The order of pending_ is the order of creation:
            // an object's components, then its children's.
            pending_.push_back({&description, &component, type, node, files_.back().name});
        }
    }

    void ReadFields(const PendingComponent& pending) {
        void* instance = pending.type->asInstance(*pending.component);
        if (pending.description->contains("fields")) {
            ReadFieldsInto(pending, instance);
        }
        // Runs for a component without "fields" too. Components further along in pending_ have not
        // been read yet, so the hook can not count on their fields.
        if (pending.type->afterRead) {
            pending.type->afterRead(instance);
        }
    }

    // The fields the game cannot run without: set, or a list with enough entries set.
    void CheckRequired(const PendingComponent& pending) const {
        void* instance = nullptr;
        for (const FieldInfo& field : pending.type->fields) {
            // A field without a held function has nothing to check and may stay unset.
            if (field.held == nullptr) {
                continue;
            }
            // Worked out at the first required field and reused for the rest, so a component with
            // none does not need it.
            instance = instance != nullptr ? instance : pending.type->asInstance(*pending.component);
            const std::size_t held = field.held(instance);
            // With least at 2, a list with one entry set fails and one with two passes. With least
            // at 1 the message speaks of a single value instead of a count.
            if (held >= field.least) {
                continue;
            }
            const std::string where =
                ObjectAt(pending.node) + ", component " + pending.type->name + ", field " + field.name;
            FailIn(*pending.file, where,
                   field.least == 1
                       ? "expected a value the game cannot run without, found none"
                       : "expected at least " + std::to_string(field.least) +
                             " entries set (the game cannot run with fewer), found " + std::to_string(held));
        }
    }

    void ReadFieldsInto(const PendingComponent& pending, void* instance) {
        const std::string where = ObjectAt(pending.node) + ", component " + pending.type->name;
        for (const auto& [key, value] : (*pending.description)["fields"].items()) {
            const FieldInfo* field = pending.type->FindField(key);
            if (field == nullptr) {
                FailIn(*pending.file, where,
                       "unknown field '" + key + "' (" + pending.type->name + " has " +
                           pending.type->FieldNames() + ")");
            }
            // Outside the try block, so the key is still on the path in the handler. For a fault
            // deeper in a list the inner segments stay as well, giving a path such as
            // "sounds[0].volume".
            FieldScope scope(*this, key);
            try {
                // Passes the Builder as the context, through which the codec reaches Objects and
                // Colours.
                field->read(instance, value, *this);
            } catch (const FieldValueError& e) {
                FailIn(*pending.file, where + ", field " + FieldPath(), e.what());
            }
        }
    }

    template <class T>
    T Read(std::size_t node, const std::string& key, const json& value) {
        // Starts from a value-initialised T and returns it only after a successful read, so a
        // fault leaves the object's property unchanged.
        T out{};
        try {
            FieldCodec<T>::Read(value, out, *this);
        } catch (const FieldValueError& e) {
            Fail(ObjectAt(node), "key " + key + ": " + e.what());
        }
        return out;
    }

    // The chain of files being read, the scene's own first; included files are pushed while their objects
    // are made.
    std::vector<Chained> files_;
    // Every name files_ and the pending components point at; a deque never moves what it holds.
    std::deque<std::string> fileNames_;
    // Included documents live as long as the components whose fields are read from them after the objects.
    std::vector<std::shared_ptr<const json>> included_;
    // Borrowed, as are the cache and the palette: the Builder must not outlive them. The palette
    // may be null, which Colours passes on to mean that there are no named colours.
    Scene& scene_;
    JsonFileCache& includes_;
    const Palette* palette_;
    std::vector<PathNode> nodes_;
    // From a parent's index and a name to the child's index in nodes_. Indices stay good when
    // nodes_ grows, where pointers to its elements would not.
    std::map<std::pair<std::size_t, std::string_view>, std::size_t> children_;
    std::vector<PendingComponent> pending_;
    // What the build has taken so far, against the bounds of SceneFile.
    std::size_t bytes_;
    std::size_t includeCount_ = 0;
    std::size_t objectCount_ = 0;
    std::size_t componentCount_ = 0;
};
} // namespace

// The cache is held by pointer, so Build can be const and still add to it, and a later Build of
// the same SceneFile uses the same cache.
SceneFile::SceneFile(std::string path, std::shared_ptr<const nlohmann::json> root, std::size_t bytes)
    : path_(std::move(path)), root_(std::move(root)), bytes_(bytes),
      includes_(std::make_shared<JsonFileCache>()) {}

SceneFile SceneFile::Read(const std::string& path) {
    std::size_t bytes = 0;
    json root = JsonFile::Read(path, bytes);
    SceneFile file(path, std::make_shared<const json>(std::move(root)), bytes);
    // Scenes live in the assets' scenes folder; the palette sits beside that folder.
    const std::filesystem::path palette =
        std::filesystem::path(path).parent_path().parent_path() / "palette.json";
    // For assets/scenes/shop.json this looks for assets/palette.json. A palette that is absent is
    // no fault; one that is there but can not be read throws, and the scene is not read either.
    if (DataFiles::IsFile(palette.string())) {
        file.SetPalette(std::make_shared<const Palette>(Palette::Read(palette.string())));
    }
    return file;
}

SceneFile SceneFile::Parse(const std::string& path, const std::string& text) {
    // Looks for no palette, so a scene parsed from text has none unless one is set. The text's
    // length stands in for the file size in the byte limit.
    return SceneFile(path, std::make_shared<const json>(JsonFile::Parse(path, text)), text.size());
}

std::string SceneFile::SceneName() const {
    if (root_->is_object() && root_->contains("name") && (*root_)["name"].is_string()) {
        return (*root_)["name"].get<std::string>();
    }
    // The fallback for a missing or non-text name: "assets/scenes/shop.json" gives "shop". Without
    // a slash, npos + 1 wraps to 0 and the whole path is used; without a dot the whole file name
    // is.
    std::string name = path_.substr(path_.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

void SceneFile::Build(Scene& scene) const {
    try {
        // Made anew for each build, so the counters, nodes and pending components start empty
        // while the cache of included files carries over.
        Builder builder(path_, bytes_, scene, *includes_, palette_.get());
        builder.Build(*root_);
    } catch (const std::bad_alloc&) {
        // Gives callers one kind of exception for a scene that can not be built, with the file
        // named. Other exceptions pass through unchanged.
        throw SceneFileError(path_ + ": too large to build in the memory there is");
    }
}

int SceneFile::IncludeParses() const {
    return includes_->Parses();
}

} // namespace platform
