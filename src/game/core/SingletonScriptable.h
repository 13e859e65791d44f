// SingletonScriptable: the one-per-type accessor of settings assets (data shipped as loadable resources,
// not placed in the scene).
//
// SingletonScriptableBase holds what all settings types share (the quitting flag); the template finds the
// asset among the resources on first use, creates one in memory when none ships, and keeps it for the
// rest of the process. A class and a class template can not share a name, hence the Base suffix.
#pragma once

#include "platform/data/Resources.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

namespace TARSEL {

class SingletonScriptableBase {
public:
    // True once the application has begun to quit; from then on no settings asset is handed out.
    static bool Quitting() { return quitting_.load(); }
    // Called when the application begins to quit. There is no way back, apart from the test hook.
    static void BeginQuitting() { quitting_.store(true); }

protected:
    SingletonScriptableBase() = default;

    static void LogQuitting(std::type_index type);
    static void LogDuplicates(std::type_index type, std::size_t count);
    static void LogCreated(std::type_index type);
    static void ResetQuittingForTests() { quitting_.store(false); }

private:
    // Atomic because the quitting test is made before the per-type lock is taken.
    static inline std::atomic<bool> quitting_ = false;
};

template <class T>
class SingletonScriptable : public SingletonScriptableBase {
public:
    // The asset of type T; none only while quitting.
    static std::shared_ptr<T> Instance() {
        if (Quitting()) {
            LogQuitting(typeid(T));
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(Lock);
        if (platform::Resources::IsLive(_instance)) {
            return _instance;
        }
        std::vector<std::shared_ptr<T>> found = platform::Resources::LoadAll<T>();
        if (found.empty()) {
            LogCreated(typeid(T));
            _instance = std::make_shared<T>();
            return _instance;
        }
        if (found.size() > 1) {
            LogDuplicates(typeid(T), found.size());
            for (std::size_t i = 1; i < found.size(); ++i) {
                platform::Resources::Unload(found[i]);
            }
        }
        _instance = found.front();
        return _instance;
    }

    // Tests only: forgets the asset and clears the quitting flag, as at the start of a fresh process.
    static void ResetForTests() {
        std::lock_guard<std::mutex> guard(Lock);
        _instance.reset();
        ResetQuittingForTests();
    }

protected:
    SingletonScriptable() = default;

private:
    // Kept for the life of the process; a scene reload does not touch it.
    static inline std::shared_ptr<T> _instance;
    static inline std::mutex Lock;
};

} // namespace TARSEL
