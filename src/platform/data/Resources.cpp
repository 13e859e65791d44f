/*
 * Loads JSON resource files as shared objects of registered types, and remembers which were loaded
 * and which were destroyed. LoadAllOf lists the files under the root, checks each one, and either
 * reuses the cached asset or creates one and fills in its fields. Unload moves an asset from the
 * loaded map to the destroyed set, which IsLive consults. Both collections and the root sit in one
 * ResourceState behind one mutex.
 */
#include "platform/data/Resources.h"

#include "platform/core/TypeRegistry.h"
#include "platform/data/DataFiles.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ReadContext.h"
#include "platform/data/SceneFileError.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The pointer has lost its type, and LoadAll casts it back unchecked, so the type is kept beside
// it and compared before an asset is reused.
struct LoadedAsset {
    std::type_index type;
    std::shared_ptr<void> asset;
};

struct ResourceState {
    std::mutex mutex;
    std::string root = "assets/resources";
    // By file path: an asset is loaded once and handed out again until it is unloaded.
    std::map<std::string, LoadedAsset> loaded;
    // Weak, so a destroyed asset's control block can not be mistaken for a later object's.
    std::set<std::weak_ptr<const void>, std::owner_less<>> destroyed;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Resources live outside any scene, so a path to a scene object never resolves.
class ResourceContext : public ReadContext {
public:
    std::vector<GameObject*> Objects(std::string_view) override { return {}; }
};

[[noreturn]] void Fail(const std::string& file, const std::string& problem) {
    throw SceneFileError(file + ": " + problem);
}

std::string SearchProblem(const std::error_code& error) {
    return "can not be searched (" + error.message() + ")";
}

std::vector<std::string> ResourceFiles(const std::string& root) {
    std::error_code error;
    const DataFiles::Kind kind = DataFiles::KindOf(root, error);
    // Tested ahead of the error, so a missing root gives an empty list even if KindOf reports an
    // error along with it.
    if (kind == DataFiles::Kind::Missing) {
        return {};
    }
    if (error) {
        Fail(root, SearchProblem(error));
    }
    if (kind != DataFiles::Kind::Folder) {
        Fail(root, "expected a folder of resources, found a file");
    }
    std::vector<std::string> files = DataFiles::Files(root, DataFiles::Depth::Tree, error);
    if (error) {
        Fail(root, SearchProblem(error));
    }
    // The comparison is exact: "a.JSON" and files of other kinds are passed over without a
    // message.
    std::erase_if(files, [](const std::string& file) { return fs::path(file).extension() != ".json"; });
    return files;
}

// The registered type a file names, once its keys are checked.
const TypeInfo& ResourceType(const std::string& file, const json& root) {
    if (!root.is_object()) {
        Fail(file, R"(expected an object with "type" and "fields", found )" + codec::Describe(root));
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "type" && key != "fields") {
            Fail(file, "unknown key '" + key + "' (a resource has type and fields)");
        }
    }
    if (!root.contains("type")) {
        Fail(file, "expected the key \"type\", found none");
    }
    const json& typeValue = root.at("type");
    if (!typeValue.is_string()) {
        Fail(file, "key type: expected a text, found " + codec::Describe(typeValue));
    }
    const std::string& typeName = typeValue.get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr) {
        Fail(file, "key type: unknown resource type '" + typeName + "'");
    }
    if (type->IsComponent()) {
        Fail(file, "key type: expected a resource type, found the component type '" + typeName + "'");
    }
    if (root.contains("fields") && !root.at("fields").is_object()) {
        Fail(file, "key fields: expected an object, found " + codec::Describe(root.at("fields")));
    }
    return *type;
}

void ReadFields(const std::string& file, const json& root, void* instance, const TypeInfo& type) {
    // A resource without "fields" is allowed; it keeps its default-constructed values, as does any
    // field the file does not mention.
    const auto fields = root.find("fields");
    if (fields == root.end()) {
        return;
    }
    ResourceContext context;
    for (const auto& [key, value] : fields->items()) {
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            Fail(file, type.name + ": unknown field '" + key + "' (" + type.name + " has " +
                           type.FieldNames() + ")");
        }
        // Declared outside the try block, so the key is still on the path when the handler calls
        // FieldPath. Scopes opened deeper down leave their segments behind when a fault unwinds
        // them, which completes the name.
        FieldScope scope(context, key);
        try {
            field->read(instance, value, context);
        } catch (const FieldValueError& e) {
            Fail(file, type.name + ", field " + context.FieldPath() + ": " + e.what());
        }
    }
}

bool SameOwner(const std::shared_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    // Two pointers share an owner when neither orders before the other. This compares control
    // blocks rather than addresses, so a pointer to a part of an asset still matches the asset.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

std::string Resources::Root() {
    ResourceState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    return state.root;
}

void Resources::SetRoot(std::string path) {
    ResourceState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.root = std::move(path);
    state.loaded.clear();
}

void Resources::Unload(const std::shared_ptr<const void>& asset) {
    if (!asset) {
        return;
    }
    ResourceState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    // An expired entry has no shared pointer left that could be asked about, so it can go; this
    // keeps the set from growing with every asset ever unloaded.
    std::erase_if(state.destroyed, [](const std::weak_ptr<const void>& gone) { return gone.expired(); });
    state.destroyed.insert(asset);
    // Drops the loader's own reference. The object itself lives on until its last holder lets go,
    // though IsLive already answers false.
    std::erase_if(state.loaded, [&](const auto& entry) { return SameOwner(entry.second.asset, asset); });
}

bool Resources::IsLive(const std::shared_ptr<const void>& asset) {
    if (!asset) {
        return false;
    }
    ResourceState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    // An asset counts as live unless it was unloaded, so one made in memory and never loaded here
    // is live too.
    return state.destroyed.find(asset) == state.destroyed.end();
}

std::vector<std::shared_ptr<void>>
Resources::LoadAllOf(std::type_index type, const std::function<std::shared_ptr<void>()>& create) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr || info->IsComponent()) {
        // A wrong T is a mistake in the calling code, not in a file, hence logic_error instead of
        // SceneFileError.
        throw std::logic_error("resources of " + TypeRegistry::NameOf(type) +
                               " can not be loaded: it is not a registered record type");
    }
    ResourceState& state = State();
    // Held for the whole load. The mutex is not recursive, so constructors and field readers run
    // from here must not call Resources.
    std::lock_guard<std::mutex> guard(state.mutex);
    std::vector<std::shared_ptr<void>> assets;
    for (const std::string& file : ResourceFiles(state.root)) {
        const json root = JsonFile::Read(file);
        // Every file is read and checked on each call, cached or of another type, so a fault in
        // one resource stops the loading of all types. The comparison is by address and needs the
        // registry to keep one TypeInfo per type.
        if (&ResourceType(file, root) != info) {
            continue;
        }
        if (const auto cached = state.loaded.find(file);
            cached != state.loaded.end() && cached->second.type == type) {
            assets.push_back(cached->second.asset);
            continue;
        }
        std::shared_ptr<void> asset = create();
        ReadFields(file, root, asset.get(), *info);
        // Stored after its fields were read, so a file that throws leaves no half-filled asset in
        // the cache. An entry cached under another type is replaced.
        state.loaded.insert_or_assign(file, LoadedAsset{type, asset});
        assets.push_back(std::move(asset));
    }
    return assets;
}

} // namespace platform
