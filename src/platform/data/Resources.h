// Resources: loadable assets shipped with the game, found by type under a resource folder.
//
// A resource is a JSON file anywhere under the root (default "assets/resources"):
//
//   { "type": "TARSEL.GameSettings", "fields": { "shareMessage": "Hey, Check this game out." } }
//
// The type is a registered record type (RegisterType in TypeBuilder.h); the fields are read with the same
// checks as a scene file's, and the first fault throws SceneFileError with one message naming the file,
// the field, what was expected and what was found. An asset is loaded once and then kept by the resource
// system, so every LoadAll hands out the same objects, until it is unloaded: an unloaded ("destroyed")
// asset reads as not live wherever it is still held, and the next LoadAll reads its file afresh.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

class Resources {
public:
    Resources() = delete;

    // The folder searched; a relative path is taken from the working folder.
    static std::string Root();
    // Also forgets what was loaded from the previous root (its assets stay live for whoever holds them).
    static void SetRoot(std::string path);

    // Every asset of type T under the root, in sorted path order (folder by folder, names byte-wise), so
    // load order is stable. A missing root folder means there are none. Each is default-constructed and
    // then given the file's fields.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll() {
        static_assert(std::is_default_constructible_v<T>, "resources are created without arguments");
        std::vector<std::shared_ptr<T>> assets;
        for (std::shared_ptr<void>& asset : LoadAllOf(typeid(T), [] { return std::make_shared<T>(); })) {
            assets.push_back(std::static_pointer_cast<T>(std::move(asset)));
        }
        return assets;
    }

    // Destroys an asset: it reads as not live from now on and the resource system lets go of it.
    // Works for assets made in memory too; none is ignored.
    static void Unload(const std::shared_ptr<const void>& asset);
    // False for none and for an unloaded asset.
    static bool IsLive(const std::shared_ptr<const void>& asset);

private:
    static std::vector<std::shared_ptr<void>> LoadAllOf(std::type_index type,
                                                        const std::function<std::shared_ptr<void>()>& create);
};

} // namespace platform
