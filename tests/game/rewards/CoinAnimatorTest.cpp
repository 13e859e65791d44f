// Tests of CoinAnimator: the three spawn patterns on the clock, the flights and the destination's shake,
// the spawn area, the generated coin, and the set-up faults that switch the animator off.
#include "game/rewards/CoinAnimator.h"
#include "RewardsFixture.h"

#include "platform/core/Time.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

using TARSEL::CoinAnimator;
using TARSEL::CoinSimulationType;

namespace {

// Runs a coin animator in small scenes built from JSON and checks when and where its coins appear,
// fly, land and shake the counter. CoinScene supplies the scene and each case adds its own
// animator fields. Timing tests open the scene, call Watch on the coins' parent, ask for a burst,
// scan once and then use RunWatching, which scans after each frame. What the scans find gathers in
// seen, which a test with several cases clears before the next scene. Other tests look at the
// animator, the counter or the generated coin directly.
constexpr const char* kCanvas = "/Canvas";
constexpr const char* kCounter = "/Canvas/Counter";
// The screen is 1080 x 1920 pixels; the canvas matches the width of its 800 x 600 design, so it sits at
// the screen's centre (540, 960) with 1080 / 800 = 1.35 pixels per unit, and world positions are pixels.
const glm::vec3 kCanvasCentre{540.0f, 960.0f, 0.0f};
constexpr float kPixelsPerUnit = 1.35f;
// The counter is anchored 300 x 250 units from the centre: (540 + 405, 960 + 337.5).
const glm::vec3 kCounterAt{945.0f, 1297.5f, 0.0f};
// The origin is a plain child of the canvas 200 x 100 units down left: (540 - 270, 960 - 135).
const glm::vec3 kOriginAt{270.0f, 825.0f, 0.0f};

// A canvas of 800 x 600 design units holding the destination, the origin and a 300 x 200 custom area; the
// animator with the fields given (a JSON object body); a 40 x 40 coin template.
std::string CoinScene(const std::string& fields, bool withCanvas = true) {
    // Without the canvas the object keeps its name and children and loses only the Canvas
    // component. Paths such as /Canvas/Counter still resolve, so a fault case fails for the lack
    // of a canvas and not for a missing destination.
    const std::string canvasParts =
        withCanvas
            ? R"({"type": "RectTransform"}, {"type": "Canvas", "fields": {"referenceResolution": [800, 600]}})"
            : R"({"type": "RectTransform"})";
    // The extra fields come after the fixed ones in the same JSON object. Some cases repeat a key,
    // such as "_coinSprite" with an empty name, and depend on the later value replacing the
    // earlier one. Put before the fixed fields, such an override would be lost.
    const std::string extra = fields.empty() ? "" : ", " + fields;
    // "_canvas" is left out on purpose of the fixed fields: unless a case supplies it, the
    // animator has to find the canvas itself.
    return R"({"objects": [
    {"name": "Canvas", "components": [)" +
           canvasParts + R"(], "children": [
        {"name": "Counter", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [300, 250]}}]},
        {"name": "Origin", "position": [-200, -100, 0]},
        {"name": "Area", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}}]}]},
    {"name": "Coins", "components": [{"type": "TARSEL.CoinAnimator", "fields": {
        "_destination": "/Canvas/Counter", "_origin": "/Canvas/Origin", "_coinImagePrefab": "template:/Coin",
        "_coinSprite": {"name": "coin", "width": 64, "height": 32}, "_size": [100, 100])" +
           extra + R"(}}]}],
    "templates": [{"name": "Coin", "position": [10, 20, 0], "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}}, {"type": "Image", "fields": {"sprite": "gold"}}]}]})";
}

// The coin most recently spawned under `parent`.
platform::GameObject& LastChild(platform::GameObject& parent) {
    // Relies on new children being added at the end, and needs a parent that has at least one
    // child.
    return parent.GetTransform().Children().back()->GetGameObject();
}

// The tolerance applies to each axis separately, not to the distance between the points.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

// Adds a recorder to the rewards fixture. It notes for each coin the frame in which it appeared,
// first moved and vanished, so tests can compare whole frames instead of rounded times.
class CoinAnimatorTest : public testing_support::RewardsFixture {
protected:
    // What was seen of one coin, in frames since Mark().
    struct Seen {
        // A handle turns empty when its object is destroyed, so the recorder can notice a landed
        // coin without touching freed memory.
        platform::Handle<platform::GameObject> coin;
        // In the three frame fields -1 means that the event has not been seen yet; Alive counts
        // the entries whose gone is still -1.
        int spawned = -1;
        glm::vec3 start{0.0f};
        int firstMoved = -1;
        glm::vec3 firstMovedTo{0.0f};
        int gone = -1;
        // The coin's offset in its parent as it was first seen (a flight later moves it).
        glm::vec2 spread{0.0f};
    };
    std::vector<Seen> seen;
    // Points into the open scene. After another Open, Watch has to run again before the next Scan.
    platform::Transform* watched = nullptr;

    CoinAnimator& Animator() { return CoinAnimator::Require(); }

    // Starts recording the coins spawned under `parentPath`.
    void Watch(const std::string& parentPath) {
        watched = &At(parentPath).GetTransform();
        Scan();
    }
    // Works in two passes: it first adds coins not seen before, then updates the entries that are
    // not gone. A coin added in this scan is compared with the position just stored, so it cannot
    // count as moved in the frame it appears.
    void Scan() {
        for (platform::Transform* child : watched->Children()) {
            platform::GameObject& object = child->GetGameObject();
            // Only clones count. The generated original, "CoinImage", is also a child of the
            // canvas, but its name has no "(Clone)" and it is left out.
            const bool coin = object.Name() == "Coin(Clone)" || object.Name() == "CoinImage(Clone)";
            const bool known =
                std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.coin == &object; });
            // A coin already marked for destruction is not recorded as new, even if it is still
            // among the children.
            if (coin && !known && !object.IsDestroyRequested()) {
                seen.push_back({object, tick, object.GetTransform().Position()});
                if (const auto* rect = object.GetComponent<platform::RectTransform>()) {
                    seen.back().spread = rect->AnchoredPosition();
                }
            }
        }
        for (Seen& s : seen) {
            if (s.gone >= 0) {
                continue;
            }
            // The empty handle has to be tested first, because the next branch reads the coin's
            // transform through it. A coin that vanishes before any movement was seen keeps
            // firstMoved at -1.
            if (!s.coin) {
                s.gone = tick;
            } else if (s.firstMoved < 0 && !Near(s.coin->GetTransform().Position(), s.start, 1e-3f)) {
                s.firstMoved = tick;
                s.firstMovedTo = s.coin->GetTransform().Position();
            }
        }
    }
    // The time is absolute on the fixture's frame count, not a length to add. Scanning after each
    // single step is what makes the recorded frames exact.
    void RunWatching(double seconds) {
        while (tick < Tick(seconds)) {
            Step();
            Scan();
        }
    }
    int Alive() const {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.gone < 0; }));
    }
};

// --- The three patterns on the clock ---

TEST_F(CoinAnimatorTest, EachPatternSpawnsFliesAndRemovesItsCoinsOnTime) {
    struct Case {
        const char* name;
        std::string fields{};
        float flight;
        std::vector<double> spawns;
        std::vector<double> flightStarts;
        std::vector<double> arrivals;
    };
    const std::vector<Case> cases = {
        // Each coin leaves the origin as it appears, a quarter second apart.
        {.name = "Linear",
         .fields =
             R"("_coinSimulationType": "Linear", "_amount": 3, "_delay": 0.25, "_timeToReachDestination": 0.5)",
         .flight = 0.5f,
         .spawns = {0.0, 0.25, 0.5},
         .flightStarts = {0.0, 0.25, 0.5},
         .arrivals = {0.5, 0.75, 1.0}},
        // Three spawns and their three waits (0.75 s), a second's pause, then all fly together.
        {.name = "Crowd",
         .fields =
             R"("_coinSimulationType": "Crowd", "_amount": 3, "_delay": 0.25, "_timeToReachDestination": 0.5)",
         .flight = 0.5f,
         .spawns = {0.0, 0.25, 0.5},
         .flightStarts = {1.75, 1.75, 1.75},
         .arrivals = {2.25, 2.25, 2.25}},
        // Each coin waits one gap before it flies.
        {.name = "Both",
         .fields =
             R"("_coinSimulationType": "Both", "_amount": 3, "_delay": 0.25, "_timeToReachDestination": 0.5)",
         .flight = 0.5f,
         .spawns = {0.0, 0.25, 0.5},
         .flightStarts = {0.25, 0.5, 0.75},
         .arrivals = {0.75, 1.0, 1.25}},
        // The defaults: ten coins 0.2 s apart, flying off at 2.0 + 1 s and landing 0.2 s later.
        {.name = "Crowd with defaults",
         .flight = 0.2f,
         .spawns = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8},
         .flightStarts = std::vector<double>(10, 3.0),
         .arrivals = std::vector<double>(10, 3.2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new scene, and entries left from the last one would spoil the count
        // and the indices.
        seen.clear();
        Open(CoinScene(c.fields));
        Watch(kCanvas);
        Animator().AnimateCoins();
        // The frame that asks for a burst lays its first coin out before it is drawn.
        platform::UiLayout::Apply(ActiveScene());
        // The first coin is spawned inside the AnimateCoins call. Without a scan before the first
        // step it would be recorded a frame late and miss the expected spawn at 0. The layout has
        // to come first, since the start position is read in world coordinates.
        Scan();
        // The extra half second gives a surplus or late coin time to show up.
        RunWatching(c.arrivals.back() + 0.5);

        ASSERT_EQ(seen.size(), c.spawns.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // Entries are added in the order of the children, so entry i belongs to the i-th
            // expected spawn.
            SCOPED_TRACE("coin " + std::to_string(i));
            const Seen& s = seen[i];
            EXPECT_EQ(s.spawned, Tick(c.spawns[i]));
            // A flight asked for in one frame first moves the coin in the next.
            EXPECT_EQ(s.firstMoved, Tick(c.flightStarts[i]) + 1);
            // A linear flight covers the share kFrame / flight of the whole way in its first
            // frame. Checking that one step confirms the direction, the length of the flight and
            // the lack of easing.
            const glm::vec3 expected = s.start + (kCounterAt - s.start) * (kFrame / c.flight);
            EXPECT_TRUE(Near(s.firstMovedTo, expected)) << "linear flight of the given length";
            EXPECT_EQ(s.gone, Tick(c.arrivals[i])) << "gone as it lands";
        }
        EXPECT_EQ(Alive(), 0);
    }
}

TEST_F(CoinAnimatorTest, CoinsStartWhereTheirPatternPutsThem) {
    struct Case {
        const char* type;
        bool atOrigin = false;
    };
    // Linear coins are moved to the origin; the others stand at their spread offset from the canvas's
    // centre, in canvas units.
    for (const Case& c :
         std::vector<Case>{{.type = "Linear", .atOrigin = true}, {.type = "Crowd"}, {.type = "Both"}}) {
        SCOPED_TRACE(c.type);
        seen.clear();
        Open(CoinScene(std::string(R"("_usePrefab": true, "_amount": 2, "_coinSimulationType": ")") + c.type +
                       "\""));
        Watch(kCanvas);
        Animator().AnimateCoins();
        platform::UiLayout::Apply(ActiveScene());
        Scan();
        // The second coin appears at 0.2 s, so 0.3 s is enough for both. The first Linear coin has
        // landed by then, but its start and spread stay in the record.
        RunWatching(0.3);
        ASSERT_EQ(seen.size(), 2u);
        for (const Seen& s : seen) {
            // Turns canvas units into pixels: a spread of (100, -50) gives (540 + 135, 960 - 67.5)
            // = (675, 892.5).
            const glm::vec3 spread = kCanvasCentre + glm::vec3(s.spread * kPixelsPerUnit, 0.0f);
            EXPECT_TRUE(Near(s.start, c.atOrigin ? kOriginAt : spread));
            if (!c.atOrigin) {
                // The spread lies inside the 800 x 600 design, away from its centre.
                EXPECT_LE(std::abs(s.spread.x), 400.0f);
                EXPECT_LE(std::abs(s.spread.y), 300.0f);
                EXPECT_GT(glm::length(s.spread), 1e-3f);
            }
        }
    }
}

TEST_F(CoinAnimatorTest, DelayIsTheCrowdArrivalTimeAndSpawnTimeTheSpawning) {
    struct Case {
        std::string fields;
        float delay;
        float spawnTime;
    };
    const std::vector<Case> cases = {
        {.fields = "", .delay = 3.2f, .spawnTime = 2.0f}, // 0.2 + (2.0 + 1)
        // 0.3 + (2.0 + 1)
        {.fields = R"("_amount": 4, "_delay": 0.5, "_timeToReachDestination": 0.3)",
         .delay = 3.3f,
         .spawnTime = 2.0f},
        {.fields = R"("_amount": 0, "_delay": 0.5, "_timeToReachDestination": 0.75)",
         .delay = 1.75f,
         .spawnTime = 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Open(CoinScene(c.fields));
        // The spawn time is amount times delay, and the arrival adds a pause of 1 s and the
        // flight. Four coins 0.5 s apart give 4 x 0.5 = 2, then 2 + 1 + 0.3 = 3.3. With no coins
        // the spawn time is 0 but the pause remains: 0 + 1 + 0.75 = 1.75.
        EXPECT_FLOAT_EQ(Animator().Delay(), c.delay);
        EXPECT_FLOAT_EQ(Animator().SpawnTimeDelay(), c.spawnTime);
    }
}

TEST_F(CoinAnimatorTest, NoCoinsForAnEmptyBurstAnUnknownPatternOrADisabledAnimator) {
    struct Case {
        const char* name;
        std::string fields{};
        bool disable = false;
        int type;
    };
    // The two unknown patterns and the disabled case keep the default ten coins, so an empty
    // result there comes from the pattern or the switch and not from the amount.
    const std::vector<Case> cases = {
        {.name = "Linear, none", .fields = R"("_amount": 0)", .type = 0},
        {.name = "Crowd, none", .fields = R"("_amount": 0)", .type = 1},
        {.name = "Both, none", .fields = R"("_amount": 0)", .type = 2},
        {.name = "pattern 3", .type = 3},
        {.name = "pattern -1", .type = -1},
        {.name = "disabled", .disable = true, .type = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Open(CoinScene(c.fields));
        Watch(kCanvas);
        // The cast lets the test store 3 and -1, which the three patterns 0, 1 and 2 do not cover.
        // It is set after Open, so the set-up runs with the default pattern.
        Animator()._coinSimulationType = static_cast<CoinSimulationType>(c.type);
        if (c.disable) {
            Animator().SetEnabled(false);
        }
        Animator().AnimateCoins();
        Scan();
        // Four seconds reach past 3.2 s, when a default Crowd burst would have landed and shaken
        // the counter.
        RunWatching(4.0);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(Near(At(kCounter).GetTransform().LocalScale(), glm::vec3(1.0f))) << "no shake";
    }
}

TEST_F(CoinAnimatorTest, TwoCallsGiveTwoInterleavedBursts) {
    Open(CoinScene(
        R"("_coinSimulationType": "Linear", "_amount": 3, "_delay": 0.25, "_timeToReachDestination": 1.0)"));
    Watch(kCanvas);
    Animator().AnimateCoins();
    Animator().AnimateCoins();
    Scan();
    RunWatching(2.0);
    ASSERT_EQ(seen.size(), 6u);
    // Both bursts spawn in the same frames, so each time stands twice. A second call that replaced
    // the first or was ignored would leave three coins instead of six.
    const std::vector<double> spawns = {0.0, 0.0, 0.25, 0.25, 0.5, 0.5};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].spawned, Tick(spawns[i])) << "coin " << i;
        EXPECT_EQ(seen[i].gone, Tick(spawns[i] + 1.0)) << "coin " << i;
    }
}

TEST_F(CoinAnimatorTest, ADestinationThatMovesDoesNotTurnCoinsInFlight) {
    Open(CoinScene(R"("_coinSimulationType": "Linear", "_amount": 1, "_timeToReachDestination": 0.5)"));
    Animator().AnimateCoins();
    platform::GameObject& coin = LastChild(At(kCanvas));
    ASSERT_EQ(coin.Name(), "CoinImage(Clone)");
    // Held as a handle because the coin is destroyed during the test, and the plain reference must
    // not be used after that.
    const platform::Handle<platform::GameObject> flying(coin);
    RunTo(0.25);
    // The counter is moved halfway through the flight, so a flight that read its target again
    // would leave the line checked below.
    At(kCounter).GetTransform().SetPosition({-500.0f, 400.0f, 0.0f});
    RunTo(0.45);
    // At 0.9 of the way the coin should be at (270 + 607.5, 825 + 425.25) = (877.5, 1250.25).
    ASSERT_TRUE(flying);
    // 0.45 of 0.5 s along the way to where the counter stood at the start.
    EXPECT_TRUE(Near(flying->GetTransform().Position(), kOriginAt + (kCounterAt - kOriginAt) * 0.9f));
    RunTo(0.5);
    EXPECT_FALSE(flying);
}

// --- Flights and time scale ---

TEST_F(CoinAnimatorTest, OnlyFlightsHonourIgnoreTimeScale) {
    struct Case {
        bool ignoreTimeScale;
        bool firstLands = false;
    };
    for (const Case& c :
         std::vector<Case>{{.ignoreTimeScale = true, .firstLands = true}, {.ignoreTimeScale = false}}) {
        SCOPED_TRACE(c.ignoreTimeScale ? "unscaled flights" : "scaled flights");
        seen.clear();
        Open(CoinScene(std::string(R"("_coinSimulationType": "Linear", "_amount": 2, "_ignoreTimeScale": )") +
                       (c.ignoreTimeScale ? "true" : "false")));
        Watch(kCanvas);
        // Time stops before the burst. The first coin still appears, because it is spawned in the
        // call itself and waits for nothing.
        engine.GetTime().SetTimeScale(0.0f);
        Animator().AnimateCoins();
        Scan();
        RunWatching(1.0);
        // The wait before the second coin runs on game time, which stands still.
        ASSERT_EQ(seen.size(), 1u);
        // An unscaled flight lands after the default 0.2 s although game time stands still. A
        // scaled one never ends here, so gone keeps its -1.
        EXPECT_EQ(seen[0].gone, c.firstLands ? Tick(0.2) : -1);
        // Put back so that the next case does not open its scene with time still stopped.
        engine.GetTime().SetTimeScale(1.0f);
    }
}

// --- The destination's shake ---

TEST_F(CoinAnimatorTest, EachLandingShakesTheDestinationScaleAndItSettles) {
    // Two coins, 0.2 s apart, each landing after 0.2 s; a shake lasts 0.2 / 2 = 0.1 s.
    Open(CoinScene(R"("_coinSimulationType": "Linear", "_amount": 2, "_shakeAmount": [0.5, 0.5, 0])"));
    // The reference stays good for the whole test because the scene is opened only once.
    platform::GameObject& counter = At(kCounter);
    Animator().AnimateCoins();
    struct Moment {
        double at;
        bool shaking = false;
    };
    const std::vector<Moment> moments = {
        {.at = 0.15},
        {.at = 0.2}, // the first coin lands; its shake starts moving the next frame
        {.at = 0.25, .shaking = true},
        {.at = 0.3}, // halfway through, then settled
        {.at = 0.4},
        {.at = 0.45, .shaking = true},
        {.at = 0.5},
        {.at = 1.0},
    };
    // The moments must be in rising order, since the run only goes forward. The landings at 0.2 s
    // and 0.4 s each start a shake of 0.1 s, so 0.25 s and 0.45 s fall in the middle of one, and
    // 0.3 s and 0.5 s at its end.
    for (const Moment& m : moments) {
        RunTo(m.at);
        SCOPED_TRACE("at " + std::to_string(m.at));
        const glm::vec3 scale = counter.GetTransform().LocalScale();
        if (m.shaking) {
            // Halfway through, the random offset is within half the amount, and z is never shaken.
            EXPECT_FALSE(Near(scale, glm::vec3(1.0f), 1e-6f));
            // Half of the amount 0.5 is 0.25; the small addition only allows for float rounding.
            EXPECT_LE(std::abs(scale.x - 1.0f), 0.25f + 1e-4f);
            EXPECT_LE(std::abs(scale.y - 1.0f), 0.25f + 1e-4f);
            EXPECT_FLOAT_EQ(scale.z, 1.0f);
            EXPECT_EQ(platform::Tween::CountOf(counter), 1);
        } else {
            EXPECT_TRUE(Near(scale, glm::vec3(1.0f), 1e-6f));
        }
    }
}

TEST_F(CoinAnimatorTest, CoinsLandingTogetherLeaveTheDestinationAtItsOwnScale) {
    // Frames of a 60 Hz phone: five coins land in one frame and their 0.04 s shakes overlap.
    Open(CoinScene(R"("_coinSimulationType": "Crowd", "_amount": 5, "_shakeAmount": [0.3, 0.3, 0.3])"));
    // A scale other than 1, different on x and y, shows that the counter returns to its own scale.
    // A shake that took its rest scale from a counter already being shaken would end somewhere
    // else.
    At(kCounter).GetTransform().SetLocalScale({2.0f, 1.5f, 1.0f});
    Animator().AnimateCoins();
    // At this rate 0.04 s is 2.4 frames, so a shake ends between two frames and not exactly on
    // one.
    const float frame = 1.0f / 60.0f;
    // Remembers whether the scale ever changed. Without it the final check would also pass if no
    // coin had shaken the counter.
    bool shook = false;
    // 240 frames are 4 s. The burst lands after 5 x 0.2 + 1 + 0.2 = 2.2 s, which leaves plenty of
    // time for the shakes to settle.
    for (int i = 0; i < 60 * 4; ++i) {
        engine.Frame(frame);
        shook = shook || !Near(At(kCounter).GetTransform().LocalScale(), {2.0f, 1.5f, 1.0f}, 1e-6f);
    }
    EXPECT_TRUE(shook);
    EXPECT_TRUE(Near(At(kCounter).GetTransform().LocalScale(), {2.0f, 1.5f, 1.0f}, 1e-6f));
}

// --- The spawn area ---

TEST_F(CoinAnimatorTest, SpawnAreaComesFromTheCanvasOrTheCustomAreaLessHalfACoin) {
    struct Case {
        const char* name;
        std::string fields{};
        float width;
        float height;
    };
    // "Inside" takes half the coin's size off each side length. A 100 x 100 coin gives 800 - 50 =
    // 750 and 600 - 50 = 550; a 64 x 32 picture gives 800 - 32 = 768 and 600 - 16 = 584; a 40 x 40
    // template gives 780 and 580.
    const std::vector<Case> cases = {
        {.name = "canvas design size", .width = 800.0f, .height = 600.0f},
        {.name = "canvas, inside, 100 x 100 coin",
         .fields = R"("_shouldBeInsideTheArea": true)",
         .width = 750.0f,
         .height = 550.0f},
        {.name = "canvas, inside, coin sized from its 64 x 32 picture",
         .fields = R"("_shouldBeInsideTheArea": true, "_useDefaultSize": true)",
         .width = 768.0f,
         .height = 584.0f},
        {.name = "custom area",
         .fields = R"("_useCustomArea": true, "_customArea": "/Canvas/Area")",
         .width = 300.0f,
         .height = 200.0f},
        {.name = "custom area, inside",
         .fields = R"("_useCustomArea": true, "_customArea": "/Canvas/Area", "_shouldBeInsideTheArea": true)",
         .width = 250.0f,
         .height = 150.0f},
        // The designer's 40 x 40 coin is the one that spawns, so its size sets the margin.
        {.name = "template, own size, inside",
         .fields = R"("_usePrefab": true, "_useDefaultSize": true, "_shouldBeInsideTheArea": true)",
         .width = 780.0f,
         .height = 580.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(CoinScene(c.fields));
        EXPECT_FLOAT_EQ(Animator().GetWidth(), c.width);
        EXPECT_FLOAT_EQ(Animator().GetHeight(), c.height);
        EXPECT_EQ(Animator()._canvas.Get(), &At(kCanvas).GetTransform()) << "found by its canvas";
    }
}

TEST_F(CoinAnimatorTest, CustomAreaCoinsAreItsChildrenSpreadWithinIt) {
    for (const char* type : {"Crowd", "Both"}) {
        SCOPED_TRACE(type);
        seen.clear();
        // The long flight of 10 s keeps the coins alive for the checks. In "Both" the early coins
        // are already flying by then, which is why their offset is taken when they are first seen.
        Open(CoinScene(
            std::string(
                R"("_useCustomArea": true, "_customArea": "/Canvas/Area", "_amount": 20, "_delay": 0.05, "_timeToReachDestination": 10, "_coinSimulationType": ")") +
            type + "\""));
        Watch("/Canvas/Area");
        Animator().AnimateCoins();
        // No layout is needed before this scan, because the test uses the anchored offset and not
        // the world position.
        Scan();
        // All twenty are out by 0.95 s; none has landed yet.
        RunWatching(1.0);
        ASSERT_EQ(seen.size(), 20u);
        // The largest offset over the twenty coins is compared with zero, so a single coin that
        // falls on a centre line does not fail the test. The limits 150 and 100 are half of the
        // 300 x 200 area.
        float spreadX = 0.0f;
        float spreadY = 0.0f;
        for (const Seen& s : seen) {
            ASSERT_TRUE(s.coin) << "still waiting to fly";
            const glm::vec2 p = s.spread;
            EXPECT_LE(std::abs(p.x), 150.0f);
            EXPECT_LE(std::abs(p.y), 100.0f);
            spreadX = std::max(spreadX, std::abs(p.x));
            spreadY = std::max(spreadY, std::abs(p.y));
        }
        EXPECT_GT(spreadX, 0.0f) << "offsets are random, not all at the centre";
        EXPECT_GT(spreadY, 0.0f);
    }
}

// --- The generated coin ---

TEST_F(CoinAnimatorTest, TheGeneratedCoinIsAHiddenImageUnderTheCanvas) {
    struct Case {
        const char* name;
        std::string fields{};
        glm::vec2 size;
    };
    const std::vector<Case> cases = {
        {.name = "designer size", .size = {100.0f, 100.0f}},
        {.name = "its picture's size", .fields = R"("_useDefaultSize": true)", .size = {64.0f, 32.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Here the canvas is named outright, while the other scenes leave the animator to find it.
        Open(CoinScene(std::string(R"("_canvas": "/Canvas")") + (c.fields.empty() ? "" : ", " + c.fields)));
        // The generated coin exists as soon as the scene is open, before any burst is asked for.
        ASSERT_TRUE(Animator()._coinImage);
        platform::GameObject& coin = *Animator()._coinImage;
        EXPECT_EQ(coin.Name(), "CoinImage");
        // The original stays inactive so that it is not drawn; the clone made from it has to be
        // switched on, which is checked below.
        EXPECT_FALSE(coin.ActiveSelf());
        EXPECT_EQ(coin.GetTransform().Parent(), &At(kCanvas).GetTransform());
        const auto& image = *coin.GetComponent<platform::Image>();
        EXPECT_EQ(image.sprite, "coin");
        EXPECT_TRUE(image.preserveAspect);
        const auto& rect = *coin.GetComponent<platform::RectTransform>();
        EXPECT_EQ(rect.SizeDelta(), c.size);
        EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f));

        Animator().AnimateCoins();
        // The default pattern spawns its first coin within the call, so the newest child is
        // already the clone and not the hidden original.
        platform::GameObject& clone = LastChild(At(kCanvas));
        EXPECT_EQ(clone.Name(), "CoinImage(Clone)");
        EXPECT_TRUE(clone.ActiveSelf());
        EXPECT_EQ(clone.GetComponent<platform::Image>()->sprite, "coin");
    }
}

// --- Set-up faults ---

TEST_F(CoinAnimatorTest, SetUpFaultsAreLoggedAndSwitchOffOnlyWhatTheyMust) {
    struct Case {
        const char* name;
        std::string fields;
        bool withCanvas = false;
        std::string error;
        bool enabled = false;
        float width;
        int coins;
    };
    // A missing template or custom area switches the animator off and leaves the width at 0 with
    // no coins. A missing picture or canvas is only logged: the animator stays on and still makes
    // its coins, without a canvas at width 0.
    const std::vector<Case> cases = {
        {.name = "template asked for but missing",
         .fields = R"("_usePrefab": true, "_coinImagePrefab": null)",
         .withCanvas = true,
         .error = "Coin Image Prefab is null.",
         .width = 0.0f,
         .coins = 0},
        {.name = "custom area asked for but missing",
         .fields = R"("_useCustomArea": true)",
         .withCanvas = true,
         .error = "You want to use custom area but the area field is empty.",
         .width = 0.0f,
         .coins = 0},
        {.name = "no picture",
         .fields = R"("_coinSprite": {"name": ""}, "_amount": 2)",
         .withCanvas = true,
         .error = "Coin Sprite is empty.",
         .enabled = true,
         .width = 800.0f,
         .coins = 2},
        {.name = "no canvas anywhere",
         .fields = R"("_amount": 3, "_coinSimulationType": "Crowd")",
         .error = "Please drag the main canvas of the scene to _canvas.",
         .enabled = true,
         .width = 0.0f,
         .coins = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is kept across the cases, so errors from the last one would break the exact
        // counts below.
        log.Clear();
        seen.clear();
        Open(CoinScene(c.fields, c.withCanvas));
        EXPECT_EQ(Lines(platform::LogLevel::Error, c.error), 1);
        // Together with the line above this means that the expected message is the only error.
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << "no other error";
        EXPECT_EQ(Animator().Enabled(), c.enabled);
        EXPECT_FLOAT_EQ(Animator().GetWidth(), c.width);
        // With no canvas the coins are made at the scene's root, all at offset 0.
        const bool rootSpawn = !c.withCanvas;
        int coins = 0;
        Animator().AnimateCoins();
        // At 1 s the coins have appeared and still wait to fly: three coins 0.2 s apart are out by
        // 0.4 s and leave at 0.6 + 1 = 1.6 s. They can therefore be counted, and their offsets are
        // still those of the spawn.
        RunTo(1.0);
        const std::vector<platform::GameObject*> roots = ActiveScene().RootObjects();
        const platform::Transform& parent = At(kCanvas).GetTransform();
        const auto countIn = [&](const std::vector<platform::GameObject*>& objects) {
            for (platform::GameObject* o : objects) {
                if (o->Name() == "CoinImage(Clone)" || o->Name() == "Coin(Clone)") {
                    ++coins;
                    if (rootSpawn) {
                        // With a width and height of 0 there is no room for a random spread, so
                        // each coin must stand at offset 0.
                        EXPECT_EQ(o->GetComponent<platform::RectTransform>()->AnchoredPosition(),
                                  glm::vec2(0.0f));
                    }
                }
            }
        };
        std::vector<platform::GameObject*> children;
        for (platform::Transform* t : parent.Children()) {
            children.push_back(&t->GetGameObject());
        }
        // The scene holds an object named Canvas in both situations, so the place to look depends
        // on the case and not on whether that object exists.
        countIn(rootSpawn ? roots : children);
        EXPECT_EQ(coins, c.coins);
    }
}

} // namespace
