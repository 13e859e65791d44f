#include "device/web/WebLocalStore.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <variant>

// Every value under the prefix as one JSON object text, or null when the storage can not be read.
// Written with quoted names so the page's minifier keeps them.
EM_JS(char*, hemline_storage_dump, (const char* prefix), {
    try {
        var storage = window['localStorage'];
        var start = UTF8ToString(prefix);
        var values = {};
        for (var i = 0; i < storage['length']; ++i) {
            var key = storage['key'](i);
            if (key != null && key['indexOf'](start) == 0) {
                values[key['substring'](start['length'])] = storage['getItem'](key);
            }
        }
        var text = JSON['stringify'](values);
        var size = lengthBytesUTF8(text) + 1;
        var memory = _malloc(size);
        stringToUTF8(text, memory, size);
        return memory;
    } catch (e) {
        return 0;
    }
});

// 1 when the value was stored; 0 when the storage refused it.
EM_JS(int, hemline_storage_set, (const char* key, const char* value), {
    try {
        window['localStorage']['setItem'](UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// 1 when a value can be stored and removed again; 0 when the storage refuses (a full quota, or writes
// turned off), so that is known before the first real write.
EM_JS(int, hemline_storage_probe, (const char* key), {
    try {
        var storage = window['localStorage'];
        storage['setItem'](UTF8ToString(key), '1');
        storage['removeItem'](UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace device::web {
std::unique_ptr<WebLocalStore> WebLocalStore::Open(std::function<void(const std::string&)> onUnavailable) {
    auto store = std::make_unique<WebLocalStore>(Token{}, std::move(onUnavailable));
    store->Load();
    return store;
}

void WebLocalStore::Load() {
    char* text = hemline_storage_dump(kPrefix);
    if (text == nullptr) {
        Fail("the page's storage can not be read");
        return;
    }
    const nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (hemline_storage_probe((std::string(kPrefix) + "?").c_str()) == 0) {
        Fail("the page's storage refuses to keep anything (private browsing, storage turned off, or full)");
    }
    if (!values.is_object()) {
        return;
    }
    Values loaded;
    for (const auto& [key, stored] : values.items()) {
        // Each value is itself JSON; anything else was not written by the game and is left alone.
        const nlohmann::json value =
            stored.is_string() ? nlohmann::json::parse(stored.get_ref<const std::string&>(), nullptr, false)
                               : nlohmann::json();
        if (value.is_number_integer()) {
            loaded.insert_or_assign(key, value.get<int>());
        } else if (value.is_string()) {
            loaded.insert_or_assign(key, value.get<std::string>());
        } else {
            platform::Log::Warning("Browser storage: the value of " + std::string(kPrefix) + key +
                                   " is not the game's; it is left as it is.");
        }
    }
    // What the page holds already: kept in memory, not written back.
    std::string unused;
    MemoryKeyValueStore::WriteAll(loaded, unused);
}

WebLocalStore::~WebLocalStore() {
    CommitBeforeClosing();
}

bool WebLocalStore::WriteAll(const Values& values, std::string& error) {
    MemoryKeyValueStore::WriteAll(values, error);
    for (const auto& [key, value] : values) {
        Persist(key, std::visit([](const auto& kept) { return nlohmann::json(kept).dump(); }, value));
    }
    // The page plays on from memory whatever its storage does; a refusal is reported by Persist.
    return true;
}

void WebLocalStore::Persist(const std::string& key, const std::string& json) {
    if (failed_) {
        return;
    }
    if (hemline_storage_set((kPrefix + key).c_str(), json.c_str()) == 0) {
        Fail("the page's storage refused a write (private browsing, storage turned off, or full)");
    }
}

void WebLocalStore::Fail(const std::string& why) {
    if (failed_) {
        return;
    }
    failed_ = true;
    const std::string message =
        "Browser storage: " + why +
        "; this game keeps its progress in memory only and loses it when the page closes.";
    platform::Log::Error(message);
    if (onUnavailable_) {
        onUnavailable_(message);
    }
}

} // namespace device::web
