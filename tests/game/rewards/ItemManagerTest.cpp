// Tests of ItemManager: granting progress on the clock, the stored progress across a restart, the single
// unlock at 100, lookup by exact name, the labels and the fill, and the bar built by code.
#include "game/rewards/ItemManager.h"
#include "RewardsFixture.h"
#include "game/core/GameKeys.h"

#include "platform/motion/Tween.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <limits>
#include <string>
#include <vector>

using TARSEL::Item;
using TARSEL::ItemManager;

namespace {

// Path of the designer's bar, for tests that look at the object's place and scale and not at its
// slider.
constexpr const char* kBar = "/Canvas/Bar";

// A canvas with the designer's bar (a "Background" and a fill image) and its two labels, and the manager
// with items A and B and the fields given (a JSON object body, may be empty).
std::string ItemScene(const std::string& fields = "", const std::string& items = "") {
    const std::string list =
        items.empty() ? R"([{"_name": "A", "_itemImage": {"name": "hat", "width": 200, "height": 300}},
                  {"_name": "B", "_itemImage": {"name": "bag", "width": 120, "height": 80}}])"
                      : items;
    // The first raw string stops right after "_items": so that the list and the extra fields land
    // inside the manager's field object, and the second one closes every bracket left open.
    // Sparkles sits under templates and not in the scene, so a child of that kind on the canvas
    // can only come from the manager.
    return R"({"objects": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"},
            {"type": "Slider", "fields": {"fillRect": "/Canvas/Bar/Fill#RectTransform"}}], "children": [
            {"name": "Background", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "?"}}]},
        {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Items", "components": [{"type": "TARSEL.ItemManager", "fields": {
        "_itemSlider": "/Canvas/Bar#Slider", "_titleText": "/Canvas/Title#Text",
        "_progressText": "/Canvas/Progress#Text", "_canvas": "/Canvas",
        "_backgroundParticles": "template:/Sparkles", "_items": )" +
           list + (fields.empty() ? "" : ", " + fields) + R"(}}]}],
    "templates": [{"name": "Sparkles", "components": [{"type": "ParticleEffect"}]}]})";
}

// The event is subscribed to through static functions, so one handler serves every scene a test
// opens, while the manager itself is replaced with each scene. That is why the helpers look the
// manager up on each call and keep no reference to it.
class ItemManagerTest : public testing_support::RewardsFixture {
protected:
    // Names in the order the event was raised. It is not emptied when a scene opens, so tests that
    // loop over cases clear it themselves.
    std::vector<std::string> unlocked;
    int token = 0;

    // Subscribing needs no manager, so it can happen before a test opens its scene. The handler
    // captures this fixture, and the token kept here lets TearDown remove it before the fixture is
    // destroyed; otherwise a later unlock would call into a dead object.
    void SetUp() override {
        token = ItemManager::SubscribeOnItemUnlocked(
            [this](const Item& item) { unlocked.push_back(item._name); });
    }
    void TearDown() override { ItemManager::UnsubscribeOnItemUnlocked(token); }

    ItemManager& Items() { return ItemManager::Require(); }
    platform::Slider& Bar() { return *Items()._itemSlider; }
    std::string ProgressText() { return Items()._progressText->text; }
    bool TitleShown() { return Items()._titleText->GetGameObject().ActiveSelf(); }
    // An item's stored progress, or -1 while it has none.
    int Stored(const std::string& name) {
        // The answer -1 keeps an absent key apart from a stored 0, which is what lets a test show
        // that an item was never touched.
        const StoredKey<int> progress = GameKeys::ItemProgress(name);
        return progress.IsStored(Store()) ? progress.Read(Store()) : -1;
    }
    // Read from the image behind the slider's fillRect, on a scale of 0 to 1: a bar value of 22
    // should give 0.22. It checks the picture separately from the slider's own number.
    float FillAmount() { return Bar().fillRect->GetComponent<platform::Image>()->FillAmount(); }
    int Sparkles() {
        int count = 0;
        // Looks at direct children of the canvas only, and goes by the name a clone of the
        // template carries.
        for (const platform::Transform* child : At("/Canvas").GetTransform().Children()) {
            count += child->GetGameObject().Name() == "Sparkles(Clone)" ? 1 : 0;
        }
        return count;
    }
    // Grants and waits the animation's second out, with the clock restarted at the grant.
    void Grant(int progress) {
        Items().UnlockItem(progress);
        // The clock restarts after the grant, so RunTo(1.0) means one second from here. Without it
        // a second grant in the same test would be given a time that has already passed.
        Mark();
        RunTo(1.0);
    }
};

// --- Granting progress ---

TEST_F(ItemManagerTest, AGrantStoresAtOnceAndAnimatesTheBarOverOneSecond) {
    Open(ItemScene());
    Items().UnlockItem(40);
    // No time has run yet, so the full 40 must be in the store before the bar has moved. Progress
    // therefore does not depend on the animation being played to its end.
    EXPECT_EQ(Stored("A"), 40) << "stored as the animation starts";
    EXPECT_EQ(Items().currentItemToUnlock._name, "A");
    struct Moment {
        double at;
        float value;
        std::string label;
    };
    // 0 to 40, linear over 1 s.
    const std::vector<Moment> moments = {{.at = 0.25, .value = 10.0f, .label = "PROGRESS : 10%"},
                                         {.at = 0.55, .value = 22.0f, .label = "PROGRESS : 22%"},
                                         {.at = 1.0, .value = 40.0f, .label = "PROGRESS : 40%"},
                                         {.at = 1.5, .value = 40.0f, .label = "PROGRESS : 40%"}};
    for (const Moment& m : moments) {
        RunTo(m.at);
        SCOPED_TRACE("at " + std::to_string(m.at));
        EXPECT_NEAR(Bar().Value(), m.value, 1e-3f);
        EXPECT_NEAR(FillAmount(), m.value / 100.0f, 1e-5f) << "the picture fills as far as the bar";
        EXPECT_EQ(ProgressText(), m.label);
        EXPECT_FALSE(TitleShown()) << "below 100 the title stays hidden";
    }
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(Sparkles(), 0);
}

// The fraction has to be above one half, because only there do truncating and rounding give
// different labels.
TEST_F(ItemManagerTest, TheLabelTruncatesTheBarsValue) {
    Open(ItemScene());
    // 0 to 34: at 0.55 s the bar stands at 18.7, which reads 18 (not rounded to 19).
    Items().UnlockItem(34);
    RunTo(0.55);
    EXPECT_NEAR(Bar().Value(), 18.7f, 1e-3f);
    EXPECT_EQ(ProgressText(), "PROGRESS : 18%");
}

TEST_F(ItemManagerTest, CompletingTheBarShowsTheTitleRaisesTheEventOnceAndPunches) {
    Open(ItemScene());
    Grant(40);
    // Written out instead of calling Grant, which would run the whole second and skip the half-way
    // point. The bar must start from the 40 already stored: 40 + (100 - 40) / 2 = 70 at 0.5 s. A
    // start from 0 would show 50.
    Items().UnlockItem(60);
    Mark();
    RunTo(0.5);
    EXPECT_NEAR(Bar().Value(), 70.0f, 1e-3f) << "from the stored 40 to 100";
    EXPECT_FALSE(TitleShown());
    EXPECT_TRUE(unlocked.empty());
    RunTo(1.0);
    EXPECT_EQ(Stored("A"), 100);
    EXPECT_EQ(ProgressText(), "PROGRESS : 100%");
    EXPECT_FLOAT_EQ(FillAmount(), 1.0f);
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(Items()._titleText->text, "NEW ITEM UNLOCKED");
    // The event was still absent at 0.5 s, so it belongs to the end of the animation and not to
    // the grant, although the 100 is stored at the grant.
    EXPECT_EQ(unlocked, std::vector<std::string>{"A"});
    EXPECT_EQ(Sparkles(), 1) << "the effect behind the bar";
    // Later siblings are drawn over earlier ones, so the bar has to be the last child, after the
    // effect that was just added to the canvas.
    const auto& canvasChildren = At("/Canvas").GetTransform().Children();
    EXPECT_EQ(canvasChildren.back(), &At(kBar).GetTransform()) << "the bar is drawn in front of the effect";
    // The punch swings the scale and settles back after 1 s.
    RunTo(1.25);
    EXPECT_NE(At(kBar).GetTransform().LocalScale(), glm::vec3(1.0f));
    // One second of filling plus one of punching ends at 2.0, and 2.1 leaves a small margin. The
    // scale is compared exactly, so the punch has to end on 1 itself and not merely near it.
    RunTo(2.1);
    EXPECT_EQ(At(kBar).GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(unlocked.size(), 1u);
}

TEST_F(ItemManagerTest, AfterAnUnlockTheNextGrantOnlyReportsItAndTheOneAfterMovesOn) {
    Open(ItemScene());
    Grant(100);
    ASSERT_EQ(unlocked, std::vector<std::string>{"A"});
    log.Clear();

    // This grant still picks A, finds its stored 100 and reports it. The 10 is lost: it is neither
    // added to A nor passed on to B. Only after this lookup has set A's flag does the next grant
    // without a name reach B.
    Grant(10);
    EXPECT_EQ(Lines(platform::LogLevel::Error, "A is already unlocked."), 1);
    EXPECT_EQ(Stored("A"), 100);
    EXPECT_EQ(Stored("B"), -1) << "B untouched";
    EXPECT_EQ(platform::Tween::CountOf(Items().GetGameObject()), 0) << "no animation";
    EXPECT_EQ(unlocked.size(), 1u);
    EXPECT_TRUE(Items()._items[0]._isUnlocked) << "the flag was refreshed by the lookup";

    Grant(10);
    EXPECT_EQ(Stored("B"), 10);
    EXPECT_EQ(Items().currentItemToUnlock._name, "B");
    EXPECT_EQ(Bar().fillRect->GetComponent<platform::Image>()->sprite, "bag");
    // Still the single error from the grant before, so the one that went to B reported nothing.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(ItemManagerTest, ARestartContinuesFromTheStoredProgress) {
    struct Case {
        const char* name;
        int storedA;
        // The value of the bar half way through the first animation after the restart; -1 for none.
        float halfway;
        bool firstReportsA = false;
        std::string secondWorksOn;
    };
    // In the first case 60 lifts A from 40 to 100, and the following grant is spent on reporting
    // A, so A stays the current item. In the second case the first grant is already spent on that
    // report, so the following one works on B.
    const std::vector<Case> cases = {
        // 40 to 100: half way 70
        {.name = "A half done", .storedA = 40, .halfway = 70.0f, .secondWorksOn = "A"},
        {.name = "A unlocked", .storedA = 100, .halfway = -1.0f, .firstReportsA = true, .secondWorksOn = "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the scene opens, in the way an earlier run would have left it. B is set
        // as well, because the second case grants to it and the store is shared by all cases.
        GameKeys::ItemProgress("A").Write(Store(), c.storedA);
        GameKeys::ItemProgress("B").Write(Store(), 0);
        unlocked.clear();
        log.Clear();
        // A fresh scene: a new manager, flags from the designer's list, the same store.
        Open(ItemScene());
        Items().UnlockItem(60);
        Mark();
        RunTo(0.5);
        // With A already unlocked the first grant starts no animation, so there is no half-way
        // value to compare.
        if (c.halfway >= 0.0f) {
            EXPECT_NEAR(Bar().Value(), c.halfway, 1e-3f);
        }
        RunTo(1.0);
        EXPECT_EQ(Lines(platform::LogLevel::Error, "A is already unlocked."), c.firstReportsA ? 1 : 0);
        Grant(10);
        EXPECT_EQ(Items().currentItemToUnlock._name, c.secondWorksOn);
        GameKeys::ItemProgress("A").Write(Store(), 0);
    }
}

TEST_F(ItemManagerTest, ProgressPastTheEndIsStoredAsOneHundredAndUnlocksOnlyOnce) {
    struct Case {
        std::vector<int> grants;
        std::vector<int> stored;
    };
    // The two lists run in parallel: stored[i] is what A holds after grants[i]. So 80 + 50 = 130
    // and 70 + 70 = 140 are both kept as 100, and a single 150 is cut in the same way.
    const std::vector<Case> cases = {
        {.grants = {80, 50}, .stored = {80, 100}},
        {.grants = {70, 70}, .stored = {70, 100}},
        {.grants = {150}, .stored = {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first grant " + std::to_string(c.grants[0]));
        // The store outlives the scene, so without this reset the 100 left by one case would make
        // the next one start with A unlocked.
        GameKeys::ItemProgress("A").Write(Store(), 0);
        GameKeys::ItemProgress("B").Write(Store(), 0);
        unlocked.clear();
        log.Clear();
        Open(ItemScene());
        for (std::size_t i = 0; i < c.grants.size(); ++i) {
            Grant(c.grants[i]);
            EXPECT_EQ(Stored("A"), c.stored[i]);
        }
        EXPECT_FLOAT_EQ(Bar().Value(), 100.0f);
        EXPECT_EQ(unlocked, std::vector<std::string>{"A"});
        // Later grants on A find it unlocked for good: no second event.
        Items().UnlockItem("A", 30);
        RunTo(3.0);
        EXPECT_EQ(Lines(platform::LogLevel::Error, "A is already unlocked."), 1);
        EXPECT_EQ(Stored("A"), 100);
        EXPECT_EQ(unlocked.size(), 1u);
    }
}

TEST_F(ItemManagerTest, StoredProgressAtTheEndsOfIntIsHeldWithinTheBar) {
    struct Case {
        int stored;
        int grant;
        int storedAfter;
        bool unlocks;
    };
    // Adding 10 to the largest int, or -10 to the smallest, would overflow, yet the results must
    // be 100 and 0. A stored value beyond 100 is also not taken as already unlocked: the grant
    // brings it to 100 and raises the event, whereas a stored 100 is only reported.
    const std::vector<Case> cases = {
        {.stored = std::numeric_limits<int>::max(), .grant = 10, .storedAfter = 100, .unlocks = true},
        {.stored = std::numeric_limits<int>::max() - 5, .grant = 60, .storedAfter = 100, .unlocks = true},
        {.stored = std::numeric_limits<int>::min(), .grant = -10, .storedAfter = 0, .unlocks = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " grant " + std::to_string(c.grant));
        GameKeys::ItemProgress("A").Write(Store(), c.stored);
        unlocked.clear();
        Open(ItemScene());
        Grant(c.grant);
        EXPECT_EQ(Stored("A"), c.storedAfter);
        EXPECT_FLOAT_EQ(Bar().Value(), static_cast<float>(c.storedAfter));
        EXPECT_EQ(unlocked.size(), c.unlocks ? 1u : 0u);
    }
}

// --- Lookup ---

TEST_F(ItemManagerTest, NamesAreComparedExactly) {
    Open(ItemScene());
    // The names differ from listed ones by case or a trailing space, or are not listed at all. The
    // same scene serves all four, so a wrong match in one round would still show in the checks
    // after the loop.
    for (const std::string name : {"a", "A ", "b", "Hat"}) {
        SCOPED_TRACE(name);
        log.Clear();
        Items().UnlockItem(name, 10);
        EXPECT_EQ(Lines(platform::LogLevel::Error,
                        "No item of name " + name + " found. Please check your item list."),
                  1);
        // A failed lookup leaves the current item empty and writes no key, so a misspelt name
        // leaves nothing behind in the store.
        EXPECT_TRUE(Items().currentItemToUnlock._name.empty());
        EXPECT_FALSE(GameKeys::ItemProgress(name).IsStored(Store()));
    }
    EXPECT_FALSE(GameKeys::ItemProgress("A").IsStored(Store()));
    // A comes first in the list and is still locked, so a grant without a name would have gone
    // there.
    Items().UnlockItem("B", 25);
    EXPECT_EQ(Stored("B"), 25) << "the named item, not the next in the list";
    EXPECT_FALSE(GameKeys::ItemProgress("A").IsStored(Store()));
}

// Here the flags come set from the designer's list and nothing is stored. Flagged items are passed
// over without the error that an item with a stored 100 and an unset flag causes, and the end of
// the list is reported as information.
TEST_F(ItemManagerTest, WithEveryItemFlaggedUnlockedThereIsNothingToGrant) {
    Open(ItemScene("", R"([{"_name": "A", "_isUnlocked": true}, {"_name": "B", "_isUnlocked": true}])"));
    Items().UnlockItem(10);
    EXPECT_EQ(Lines(platform::LogLevel::Info, "All items are unlocked."), 1);
    EXPECT_FALSE(GameKeys::ItemProgress("A").IsStored(Store()));
    EXPECT_FALSE(GameKeys::ItemProgress("B").IsStored(Store()));
}

// --- Labels and the designer's bar ---

TEST_F(ItemManagerTest, TheTitleIsGenericOrTheItemsNameUpperCased) {
    struct Case {
        std::string fields;
        std::string name;
        std::string title;
    };
    // The last name shows that only letters change: the spaces and the digit come through as they
    // are.
    const std::vector<Case> cases = {
        {.fields = "", .name = "Scarf", .title = "NEW ITEM UNLOCKED"},
        {.fields = R"("_useItemNameAsTitle": true)", .name = "Scarf", .title = "SCARF UNLOCKED"},
        {.fields = R"("_useItemNameAsTitle": true)", .name = "red Hat 2", .title = "RED HAT 2 UNLOCKED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts with the item still locked.
        GameKeys::ItemProgress(c.name).Write(Store(), 0);
        Open(ItemScene(c.fields, R"([{"_name": ")" + c.name + R"("}])"));
        Items().UnlockItem(100);
        // The text is already in place at the grant; reaching 100 only makes the title visible.
        EXPECT_EQ(Items()._titleText->text, c.title);
        EXPECT_FALSE(TitleShown()) << "hidden while the bar fills";
        RunTo(1.0);
        EXPECT_TRUE(TitleShown());
    }
}

TEST_F(ItemManagerTest, TheDesignersBarShowsTheItemsPictureAsASilhouetteThatFills) {
    Open(ItemScene());
    Items().UnlockItem(10);
    const auto& background = Get<platform::Image>("/Canvas/Bar/Background");
    const auto& fill = Get<platform::Image>("/Canvas/Bar/Fill");
    struct Look {
        const platform::Image& image;
        platform::Color colour;
    };
    // Both images carry the same sprite and differ only in colour, so the white one uncovers the
    // item over its black shape as the bar rises. The references stay valid because the scene that
    // owns the images remains open through the loop.
    for (const Look& look : {Look{.image = background, .colour = platform::colors::kBlack},
                             Look{.image = fill, .colour = platform::colors::kWhite}}) {
        EXPECT_EQ(look.image.sprite, "hat");
        EXPECT_EQ(look.image.color, look.colour);
        EXPECT_EQ(look.image.type, platform::ImageType::Filled);
        EXPECT_EQ(look.image.fillMethod, platform::FillMethod::Vertical);
    }
    // With a range of 0 to 100 the slider's value is the percentage itself, and the label can show
    // it without conversion.
    EXPECT_FLOAT_EQ(Bar().MinValue(), 0.0f);
    EXPECT_FLOAT_EQ(Bar().MaxValue(), 100.0f);
}

// --- The bar built by code ---

TEST_F(ItemManagerTest, AutoCreateBuildsTheBarAndLabelsAroundTheItemsPicture) {
    // No canvas and no label in this scene: the manager builds them.
    Open(R"({"objects": [{"name": "Items", "components": [{"type": "TARSEL.ItemManager", "fields": {
        "_autoCreateItem": true, "_items": [{"_name": "Hat", "_itemImage": {"name": "hat", "width": 200, "height": 300}}]}}]}]})");
    // The grant does the building, and the checks below follow without any time passing, so the
    // whole set must exist when the call returns.
    Items().UnlockItem(50);

    platform::GameObject* canvas = ActiveScene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const auto* scaler = canvas->GetComponent<platform::Canvas>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->renderMode, platform::CanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(scaler->scaleMode, platform::CanvasScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080.0f, 1920.0f));
    EXPECT_NE(canvas->GetComponent<platform::RectTransform>(), nullptr);
    EXPECT_NE(ActiveScene().Find("EventSystem"), nullptr);
    // What was built is written back into the manager's own fields, here and for the slider and
    // labels below, so the rest of the grant can work as it does with a designer's bar.
    EXPECT_EQ(Items()._canvas.Get(), &canvas->GetTransform());

    platform::GameObject& newItem = At("/Canvas/NewItem");
    EXPECT_EQ(newItem.GetComponent<platform::RectTransform>()->SizeDelta(), glm::vec2(200.0f, 300.0f));
    auto& slider = *newItem.GetComponent<platform::Slider>();
    EXPECT_EQ(Items()._itemSlider.Get(), &slider);
    EXPECT_FALSE(slider.interactable);
    EXPECT_EQ(slider.direction, platform::SliderDirection::BottomToTop);
    EXPECT_FLOAT_EQ(slider.MaxValue(), 100.0f);

    const auto& background = Get<platform::Image>("/Canvas/NewItem/Background");
    EXPECT_EQ(background.color, platform::colors::kBlack);
    EXPECT_EQ(background.sprite, "hat");
    EXPECT_EQ(background.type, platform::ImageType::Filled);
    EXPECT_EQ(background.fillMethod, platform::FillMethod::Vertical);
    EXPECT_EQ(Get<platform::RectTransform>("/Canvas/NewItem/Background").SizeDelta(),
              glm::vec2(200.0f, 300.0f));

    const auto& fillImage = Get<platform::Image>("/Canvas/NewItem/FillImage");
    const auto& fillRect = Get<platform::RectTransform>("/Canvas/NewItem/FillImage");
    EXPECT_EQ(fillImage.color, platform::colors::kWhite);
    EXPECT_EQ(fillImage.sprite, "hat");
    EXPECT_EQ(fillImage.type, platform::ImageType::Filled);
    EXPECT_EQ(fillRect.AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(fillRect.AnchorMax(), glm::vec2(1.0f));
    // Anchors at the parent's corners with no extra size and no offset stretch the fill over all
    // of NewItem, 200 by 300. The background gets the same size as explicit numbers instead.
    EXPECT_EQ(fillRect.SizeDelta(), glm::vec2(0.0f));
    EXPECT_EQ(fillRect.AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(slider.fillRect.Get(), &fillRect);

    struct Label {
        const char* path;
        float y;
    };
    // 300 / 2 + 40 above and below the picture.
    for (const Label& l : {Label{.path = "/Canvas/TitleText", .y = 190.0f},
                           Label{.path = "/Canvas/ProgressText", .y = -190.0f}}) {
        SCOPED_TRACE(l.path);
        const auto& rect = Get<platform::RectTransform>(l.path);
        EXPECT_EQ(rect.SizeDelta(), glm::vec2(512.0f, 80.0f));
        EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f, l.y));
        const auto& text = Get<platform::Text>(l.path);
        EXPECT_EQ(text.color, platform::colors::kBlack);
        EXPECT_EQ(text.alignment, platform::TextAlignment::MiddleCenter);
        EXPECT_FLOAT_EQ(text.fontSize, 40.0f);
    }
    EXPECT_EQ(Items()._titleText.Get(), &Get<platform::Text>("/Canvas/TitleText"));
    EXPECT_EQ(Items()._progressText.Get(), &Get<platform::Text>("/Canvas/ProgressText"));
    EXPECT_EQ(Items()._titleText->text, "NEW ITEM UNLOCKED")
        << "the built name title is replaced before it shows";
    EXPECT_FALSE(TitleShown());

    // Half of the second takes the bar half of the way to 50, which shows that the built slider
    // and fill image are wired to the same animation.
    RunTo(0.5);
    EXPECT_EQ(ProgressText(), "PROGRESS : 25%");
    EXPECT_NEAR(fillImage.FillAmount(), 0.25f, 1e-5f);
}

TEST_F(ItemManagerTest, AutoCreateUsesAnExistingCanvasAndBuildsASetPerGrant) {
    Open(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}]},
        {"name": "Items", "components": [{"type": "TARSEL.ItemManager", "fields": {
        "_autoCreateItem": true, "_items": [{"_name": "Hat", "_itemImage": {"name": "hat", "width": 10, "height": 10}}]}}]}]})");
    // Counted after the scene is open, so the differences below are only what the grants add. The
    // canvas of this scene carries just a RectTransform and is still taken instead of a new one.
    const int objects = ActiveScene().ObjectCount();
    Items().UnlockItem(10);
    // NewItem, Background, FillImage, TitleText, ProgressText and the EventSystem; no second canvas.
    EXPECT_EQ(ActiveScene().ObjectCount(), objects + 6);
    EXPECT_EQ(Items()._canvas.Get(), &At("/Canvas").GetTransform());
    RunTo(1.0);
    Items().UnlockItem(10);
    // The first grant added six objects, the EventSystem among them; the second adds the other
    // five again: 6 + 5 = 11.
    EXPECT_EQ(ActiveScene().ObjectCount(), objects + 11) << "a new set; the EventSystem is not built again";
    // Background and FillImage hang under NewItem, so each set gives the canvas three direct
    // children, and the first set is still there: 2 * 3 = 6.
    EXPECT_EQ(At("/Canvas").GetTransform().ChildCount(), 6);
}

// --- The event ---

TEST_F(ItemManagerTest, AnUnsubscribedHandlerHearsNothing) {
    Open(ItemScene());
    int heardByOther = 0;
    const int other = ItemManager::SubscribeOnItemUnlocked([&heardByOther](const Item&) { ++heardByOther; });
    // Removal goes by token, so it must take away this handler alone. The fixture's own handler
    // stays subscribed and proves that the event was raised.
    ItemManager::UnsubscribeOnItemUnlocked(other);
    Grant(100);
    EXPECT_EQ(heardByOther, 0);
    EXPECT_EQ(unlocked, std::vector<std::string>{"A"});
}

} // namespace
