// Tests of the engine's events: every kind reaches the listeners of the engine it happened under and
// no other, listeners come and go safely, also in the middle of an event, and a subscription may outlive
// its engine.
#include "platform/core/EngineEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/services/PublisherAnalytics.h"
#include "platform/services/WebBrowser.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using platform::Engine;
using platform::EventSubscription;
using platform::HapticType;

// Writes down every event it hears, one line each.
class Recorder final : public platform::EngineEvents {
public:
    std::vector<std::string> heard;

    // Returning true marks the line as kept, so it does not go on to the fallback listeners.
    bool OnLog(platform::LogLevel level, std::string_view message) override {
        heard.push_back("log " + std::string(platform::LogLevelName(level)) + " " + std::string(message));
        return true;
    }
    void OnSceneLoading(const std::string& name) override { heard.push_back("loading " + name); }
    void OnSceneLoaded(platform::Scene& scene) override { heard.push_back("loaded " + scene.Name()); }
    void OnSoundPlayed(const platform::Component&, std::string_view clip) override {
        heard.push_back("play " + std::string(clip));
    }
    void OnSoundStopped(const platform::Component&, std::string_view clip) override {
        heard.push_back("stop " + std::string(clip));
    }
    void OnHaptic(HapticType type) override {
        heard.push_back("haptic " + std::string(HapticTypeName(type)));
    }
    void OnWebAddressOpened(const std::string& url) override { heard.push_back("open " + url); }
    void OnWebAddressRefused(std::string_view url) override { heard.push_back("refuse " + std::string(url)); }
    void OnStoreWritten(const std::string& key, const std::variant<int, std::string>& value) override {
        // Expects a string value: std::get throws std::bad_variant_access if the variant holds an
        // int. The tests here write with SetString.
        heard.push_back("store " + key + "=" + std::get<std::string>(value));
    }
    void OnAnalyticsEvent(std::string_view event, const nlohmann::json& record) override {
        // dump() writes compact JSON with the keys in sorted order, which is why the expected text
        // has "attempt" before "level".
        heard.push_back("analytics " + std::string(event) + " " + record.dump());
    }
};

// Makes the running engine emit one event of every kind, each marked with `tag`.
void EmitEveryKind(Engine& engine, const std::string& tag, int level) {
    // The order of these calls is the order EveryKind expects. Haptics, WebBrowser,
    // PublisherAnalytics and Log are called without an engine, so `engine` has to be the current
    // one or their events would reach another engine's listeners.
    engine.GetSceneManager().Register("scene-" + tag, [](platform::Scene&) {});
    engine.GetSceneManager().Load("scene-" + tag);
    // The active scene is asked for after the load, so the player is made in whatever scene is
    // active by then.
    auto& player = engine.ActiveScene().CreateObject("player").AddComponent<platform::AudioSource>();
    player.clip = std::make_shared<platform::AudioClip>("clip-" + tag, 1.0f);
    player.Play();
    player.Stop();
    platform::Haptics::Request(HapticType::Success);
    platform::WebBrowser::Open("https://example.com/" + tag);
    // One refused address yields two entries: the warning in the log, then the refusal event.
    platform::WebBrowser::Open("nope:" + tag);
    engine.GetStore().SetString("key", tag);
    platform::PublisherAnalytics::LevelStart(level, 0);
    platform::Log::Info("line " + tag);
}

// The eleven lines one EmitEveryKind call should produce, in order. The haptic line carries no
// mark, and the analytics line is told apart by its level: EveryKind("b", 2) expects
// {"attempt":0,"level":2}. A change to either function needs the same change in the other.
std::vector<std::string> EveryKind(const std::string& tag, int level) {
    return {"loading scene-" + tag,
            "loaded scene-" + tag,
            "play clip-" + tag,
            "stop clip-" + tag,
            "haptic Success",
            "open https://example.com/" + tag,
            "log warning WebBrowser: refused to open 'nope:" + tag +
                "': only http:// and https:// addresses are opened.",
            "refuse nope:" + tag,
            "store key=" + tag,
            R"(analytics level_start {"attempt":0,"level":)" + std::to_string(level) + "}",
            "log info line " + tag};
}

// Takes the first list by value, so appending to it leaves the caller's list alone.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(EngineEventsTest, TwoEnginesInOneProcessNeverHearEachOther) {
    Engine outer(1);
    Recorder outerHeard;
    // The subscription has to be held for as long as the recorder should listen; letting go of it
    // detaches the listener.
    const EventSubscription outerListening = outer.AddListener(outerHeard);
    EmitEveryKind(outer, "a1", 1);

    Recorder innerHeard;
    // Declared outside the block so that it outlives the inner engine and can be asked about it
    // afterwards.
    EventSubscription innerListening;
    {
        Engine inner(2);
        innerListening = inner.AddListener(innerHeard);
        EXPECT_EQ(&platform::EngineContext::Current(), &inner)
            << "the newer engine is current while it lives";
        EmitEveryKind(inner, "b", 2);
    }
    EXPECT_FALSE(innerListening.Attached()) << "its engine is gone";
    // With the inner engine destroyed, the outer one is current again, so the calls that name no
    // engine reach its recorder. The outer list must then read a1 followed by a2, with nothing of
    // b between them.
    EmitEveryKind(outer, "a2", 3);

    EXPECT_EQ(innerHeard.heard, EveryKind("b", 2));
    EXPECT_EQ(outerHeard.heard, Joined(EveryKind("a1", 1), EveryKind("a2", 3)));
}

TEST(EngineEventsTest, ListenersHearInOrderAndComeAndGoEvenWhileAnEventIsTold) {
    Engine engine;
    std::vector<std::string> heard;
    // Each writes its name when it hears a pulse; the first also drops the second and adds the third.
    struct Named final : platform::EngineEvents {
        Named(std::string n, std::vector<std::string>& h) : name(std::move(n)), heard(h) {}
        void OnHaptic(HapticType) override {
            heard.push_back(name);
            // Second and third never get a hook, and calling an empty std::function would throw.
            if (onPulse) {
                onPulse();
            }
        }
        std::string name;
        std::vector<std::string>& heard;
        std::function<void()> onPulse;
    };
    Named first("first", heard);
    Named second("second", heard);
    Named third("third", heard);
    EventSubscription firstListening = engine.AddListener(first);
    EventSubscription secondListening = engine.AddListener(second);
    EventSubscription thirdListening;
    // Changes the listeners while the first pulse is still being told: second is dropped before
    // its turn comes, and third is added after the telling began.
    first.onPulse = [&] {
        secondListening.Cancel();
        thirdListening = engine.AddListener(third);
        // Makes this a one-time change; otherwise the next pulse would cancel and subscribe again.
        first.onPulse = nullptr;
    };
    platform::Haptics::Request(HapticType::Selection);
    EXPECT_EQ(heard, std::vector<std::string>{"first"})
        << "one dropped meanwhile hears nothing, one added meanwhile waits for the next event";
    // Now first and third are attached, so this pulse adds "first" and then "third" to the single
    // "first" already there.
    platform::Haptics::Request(HapticType::Selection);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "third"}));

    EventSubscription moved = std::move(firstListening);
    // NOLINTNEXTLINE(bugprone-use-after-move): what a moved-from subscription reports is the point here.
    EXPECT_FALSE(firstListening.Attached());
    EXPECT_TRUE(moved.Attached()) << "a moved subscription keeps the listener attached";
    // Assigning an empty subscription over the live one detaches first, so the last pulse adds
    // just one more "third".
    moved = EventSubscription();
    platform::Haptics::Request(HapticType::Selection);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "third", "third"}));
}

} // namespace
