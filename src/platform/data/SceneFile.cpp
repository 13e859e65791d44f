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
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* kTemplatePrefix = "template:";
constexpr const char* kInclude = "include";

// Builds one file into a scene; remembers where it is for the messages.
class Builder : public ReadContext {
public:
    Builder(const std::string& file, Scene& scene, JsonFileCache& includes, const Palette* palette)
        : scene_(scene), includes_(includes), palette_(palette) {
        files_.push_back(file);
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
        if (!root.contains("objects")) {
            Fail("", "expected the key \"objects\", found none");
        }
        CreateAll(root["objects"], false);
        if (root.contains("templates")) {
            CreateAll(root["templates"], true);
        }
        for (const PendingComponent& pending : pending_) {
            ReadFields(pending);
        }
    }

    std::vector<GameObject*> Objects(std::string_view path) override {
        auto it = paths_.find(std::string(path));
        return it == paths_.end() ? std::vector<GameObject*>{} : it->second;
    }

    const Palette* Colours() const override { return palette_; }

private:
    struct PendingComponent {
        const json* description;
        Component* component;
        const TypeInfo* type;
        std::string objectPath;
        std::string file;
    };

    const std::string& File() const { return files_.back(); }

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        FailIn(File(), where, problem);
    }

    [[noreturn]] static void FailIn(const std::string& file, const std::string& where,
                                    const std::string& problem) {
        throw SceneFileError(file + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    // `{"include": "shop/cutting.json"}` stands for the one object described in that file, read relative
    // to the including file's folder, so a big scene can be kept as one file per part of it. The name stays
    // inside the scene's folder tree: no absolute paths, no "..".
    void CreateIncluded(const json& description, GameObject* parent, const std::string& parentPath,
                        bool asTemplate, const std::string& where) {
        if (description.size() != 1 || !description[kInclude].is_string()) {
            Fail(where, "key include: expected only \"include\" with a file name, found " +
                            codec::Describe(description));
        }
        const std::string& name = description[kInclude].get_ref<const std::string&>();
        const std::filesystem::path relative(name);
        const bool escapes = std::any_of(relative.begin(), relative.end(),
                                         [](const std::filesystem::path& part) { return part == ".."; });
        if (name.empty() || relative.is_absolute() || escapes) {
            Fail(where, "key include: expected a file name inside the scene's folder, found " +
                            codec::Describe(description[kInclude]));
        }
        const std::string file = (std::filesystem::path(File()).parent_path() / relative).string();
        if (std::find(files_.begin(), files_.end(), file) != files_.end()) {
            Fail(where, "key include: '" + name + "' includes itself");
        }
        const json& included = *included_.emplace_back(includes_.Read(file));
        files_.push_back(file);
        Create(included, parent, parentPath, asTemplate);
        files_.pop_back();
    }

    void CreateAll(const json& list, bool templates) {
        const char* key = templates ? "templates" : "objects";
        if (!list.is_array()) {
            Fail("", std::string("key ") + key + ": expected an array of objects, found " +
                         codec::Describe(list));
        }
        for (const json& description : list) {
            Create(description, nullptr, templates ? kTemplatePrefix : "", templates);
        }
    }

    void Create(const json& description, GameObject* parent, const std::string& parentPath, bool asTemplate) {
        const std::string where =
            "object " + (parentPath.empty() ? std::string("/") : parentPath + "/") + "...";
        if (!description.is_object()) {
            Fail(where, "expected an object, found " + codec::Describe(description));
        }
        if (description.contains(kInclude)) {
            CreateIncluded(description, parent, parentPath, asTemplate, where);
            return;
        }
        const std::string& name = NameOf(description, where);
        const std::string path = parentPath + "/" + name;
        const std::string at = "object " + path;

        GameObject& object = parent != nullptr
                                 ? scene_.CreateObject(name, &parent->GetTransform())
                                 : (asTemplate ? scene_.CreateTemplate(name) : scene_.CreateObject(name));
        paths_[path].push_back(&object);

        // JSON objects do not keep their order: take the keys in a fixed one, so an object's own components
        // are made (and later woken and updated) before its children's.
        CheckObjectKeys(description, at);
        auto has = [&description](const char* key) { return description.contains(key); };
        const bool active = has("active") ? Read<bool>(at, "active", description["active"]) : true;
        Place(object, description, at);
        if (has("components")) {
            CreateComponents(object, description["components"], at, path);
        }
        if (has("children")) {
            const json& children = description["children"];
            if (!children.is_array()) {
                Fail(at, "key children: expected an array of objects, found " + codec::Describe(children));
            }
            for (const json& child : children) {
                Create(child, &object, path, asTemplate);
            }
        }
        object.SetActive(active);
    }

    const std::string& NameOf(const json& description, const std::string& where) const {
        if (!description.contains("name") || !description["name"].is_string() ||
            description["name"].get_ref<const std::string&>().empty()) {
            Fail(where, "key name: expected a non-empty text, found " +
                            (description.contains("name") ? codec::Describe(description["name"]) : "none"));
        }
        const std::string& name = description["name"].get_ref<const std::string&>();
        if (name.find_first_of("/#") != std::string::npos) {
            Fail(where, "key name: expected a name without '/' or '#', found " +
                            codec::Describe(description["name"]));
        }
        return name;
    }

    void CheckObjectKeys(const json& description, const std::string& at) const {
        static const std::array<std::string_view, 9> kKeys = {
            "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : description.items()) {
            if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
                Fail(at, "unknown key '" + key +
                             "' (an object has name, active, tag, layer, position, rotation, scale, "
                             "components and children)");
            }
        }
    }

    // The object's tag, layer and local transform, those the description gives.
    void Place(GameObject& object, const json& description, const std::string& at) {
        auto has = [&description](const char* key) { return description.contains(key); };
        if (has("tag")) {
            object.SetTag(Read<std::string>(at, "tag", description["tag"]));
        }
        if (has("layer")) {
            const int layer = Read<int>(at, "layer", description["layer"]);
            if (layer < 0 || layer > 31) {
                Fail(at, "key layer: expected a layer from 0 to 31, found " +
                             codec::Describe(description["layer"]));
            }
            object.SetLayer(layer);
        }
        if (has("position")) {
            object.GetTransform().SetLocalPosition(Read<glm::vec3>(at, "position", description["position"]));
        }
        if (has("rotation")) {
            object.GetTransform().SetLocalRotation(Read<glm::quat>(at, "rotation", description["rotation"]));
        }
        if (has("scale")) {
            object.GetTransform().SetLocalScale(Read<glm::vec3>(at, "scale", description["scale"]));
        }
    }

    void CreateComponents(GameObject& object, const json& list, const std::string& at,
                          const std::string& path) {
        if (!list.is_array()) {
            Fail(at, "key components: expected an array of components, found " + codec::Describe(list));
        }
        for (const json& description : list) {
            if (!description.is_object() || !description.contains("type") ||
                !description["type"].is_string()) {
                Fail(at, "component: expected an object with a \"type\" text, found " +
                             codec::Describe(description));
            }
            const std::string& typeName = description["type"].get_ref<const std::string&>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (type == nullptr || !type->IsComponent()) {
                Fail(at, "unknown component type '" + typeName + "'");
            }
            const std::string where = at + ", component " + typeName;
            for (const auto& [key, value] : description.items()) {
                if (key != "type" && key != "enabled" && key != "fields") {
                    Fail(where, "unknown key '" + key + "' (a component has type, enabled and fields)");
                }
            }
            Component& component = type->create(object);
            if (description.contains("enabled")) {
                component.SetEnabled(Read<bool>(where, "enabled", description["enabled"]));
            }
            if (description.contains("fields") && !description["fields"].is_object()) {
                Fail(where,
                     "key fields: expected an object, found " + codec::Describe(description["fields"]));
            }
            pending_.push_back({&description, &component, type, path, File()});
        }
    }

    void ReadFields(const PendingComponent& pending) {
        void* instance = pending.type->asInstance(*pending.component);
        if (pending.description->contains("fields")) {
            ReadFieldsInto(pending, instance);
        }
        if (pending.type->afterRead) {
            pending.type->afterRead(instance);
        }
    }

    void ReadFieldsInto(const PendingComponent& pending, void* instance) {
        const std::string where = "object " + pending.objectPath + ", component " + pending.type->name;
        for (const auto& [key, value] : (*pending.description)["fields"].items()) {
            const FieldInfo* field = pending.type->FindField(key);
            if (field == nullptr) {
                FailIn(pending.file, where,
                       "unknown field '" + key + "' (" + pending.type->name + " has " +
                           pending.type->FieldNames() + ")");
            }
            FieldScope scope(*this, key);
            try {
                field->read(instance, value, *this);
            } catch (const FieldValueError& e) {
                FailIn(pending.file, where + ", field " + FieldPath(), e.what());
            }
        }
    }

    template <class T>
    T Read(const std::string& where, const std::string& key, const json& value) {
        T out{};
        try {
            FieldCodec<T>::Read(value, out, *this);
        } catch (const FieldValueError& e) {
            Fail(where, "key " + key + ": " + e.what());
        }
        return out;
    }

    // The file being read last; included files are pushed while their objects are made.
    std::vector<std::string> files_;
    // Included documents live as long as the components whose fields are read from them after the objects.
    std::vector<std::shared_ptr<const json>> included_;
    Scene& scene_;
    JsonFileCache& includes_;
    const Palette* palette_;
    std::unordered_map<std::string, std::vector<GameObject*>> paths_;
    std::vector<PendingComponent> pending_;
};

} // namespace

SceneFile::SceneFile(std::string path, std::shared_ptr<const nlohmann::json> root)
    : path_(std::move(path)), root_(std::move(root)), includes_(std::make_shared<JsonFileCache>()) {}

SceneFile SceneFile::Read(const std::string& path) {
    SceneFile file(path, std::make_shared<const json>(JsonFile::Read(path)));
    // Scenes live in the assets' scenes folder; the palette sits beside that folder.
    const std::filesystem::path palette =
        std::filesystem::path(path).parent_path().parent_path() / "palette.json";
    if (DataFiles::IsFile(palette.string())) {
        file.SetPalette(std::make_shared<const Palette>(Palette::Read(palette.string())));
    }
    return file;
}

SceneFile SceneFile::Parse(const std::string& path, const std::string& text) {
    return SceneFile(path, std::make_shared<const json>(JsonFile::Parse(path, text)));
}

std::string SceneFile::SceneName() const {
    if (root_->is_object() && root_->contains("name") && (*root_)["name"].is_string()) {
        return (*root_)["name"].get<std::string>();
    }
    std::string name = path_.substr(path_.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

void SceneFile::Build(Scene& scene) const {
    Builder builder(path_, scene, *includes_, palette_.get());
    builder.Build(*root_);
}

int SceneFile::IncludeParses() const {
    return includes_->Parses();
}

} // namespace platform
