/*
 * Turns a grant of progress into a stored percentage and a bar animation. A grant made without a
 * name picks an item from the list and goes on through the named overload, which does the work.
 * That overload reads the stored figure, prepares the bar, writes the new figure and only then
 * starts a one-second tween. The tween feeds UnlockProgress on its way and ends in
 * ProgressComplete, which acts only on a full bar. The store holds the result, while the widgets
 * only show it. The steps after the look-up share currentItemToUnlock and the slider handle.
 */
#include "game/rewards/ItemManager.h"

#include "game/core/GameKeys.h"
#include "game/util/Saturating.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using platform::GameObject;
using platform::Tween;

namespace TARSEL {

namespace {

// Progress is kept in whole percent. The bar's range ends at the same figure, so a stored value is
// also a slider value with no scaling.
constexpr int kFull = 100;

platform::KeyValueStore& Store() {
    return platform::Engine::Current().GetStore();
}

std::string UpperCased(std::string text) {
    // Works byte by byte, so in the default C locale letters outside ASCII stay as they are. The
    // lambda takes unsigned char because std::toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The item's picture as a black silhouette (or, tinted white, in full colour), filling from the bottom.
void ShowAsFill(platform::Image& image, const Item& item, platform::Color colour) {
    image.color = colour;
    image.sprite = item._itemImage.name;
    image.type = platform::ImageType::Filled;
    image.fillMethod = platform::FillMethod::Vertical;
}

// Looks at direct children only and returns the first exact match, or nullptr when there is none.
platform::GameObject* ChildNamed(const platform::Transform& parent, const std::string& name) {
    for (const platform::Transform* child : parent.Children()) {
        if (child->GetGameObject().Name() == name) {
            return &child->GetGameObject();
        }
    }
    return nullptr;
}

} // namespace

void ItemManager::UnlockItem(int progress) {
    // Goes by the flag in the list, not by the store. An empty list ends up in the same branch as
    // a fully unlocked one.
    const auto next =
        std::find_if(_items.begin(), _items.end(), [](const Item& item) { return !item._isUnlocked; });
    if (next == _items.end()) {
        platform::Log::Info("All items are unlocked.");
        return;
    }
    currentItemToUnlock = *next;
    // The name passed on is a reference into currentItemToUnlock, which the overload assigns
    // again. It keeps its text because it was copied from the list: the look-up finds an entry of
    // that name and copies the same name back.
    UnlockItem(currentItemToUnlock._name, progress);
}

void ItemManager::UnlockItem(const std::string& itemName, int progress) {
    // The first entry with the name wins. Entries that share a name would also share one stored
    // progress, since the name is the key.
    const auto found = std::find_if(_items.begin(), _items.end(),
                                    [&itemName](const Item& item) { return item._name == itemName; });
    if (found == _items.end()) {
        currentItemToUnlock = Item();
        platform::Log::Error("No item of name " + itemName + " found. Please check your item list.");
        return;
    }
    Item& item = *found;
    const int stored = GameKeys::ItemProgress(item._name).Read(Store());
    item._isUnlocked = stored == kFull;
    // Copied after the flag is refreshed, so the copy agrees with the list entry. ProgressComplete
    // hands this copy to the handlers.
    currentItemToUnlock = item;
    if (item._isUnlocked) {
        platform::Log::Error(itemName + " is already unlocked.");
        return;
    }
    // The bar has to be ready before anything below runs: CreateItem assigns the slider and both
    // labels, which the title code and the tween callbacks then use.
    if (_autoCreateItem) {
        CreateItem(item);
    } else {
        PrepareDesignerBar(item);
    }
    if (_titleText) {
        _titleText->text = _useItemNameAsTitle ? UpperCased(item._name) + " UNLOCKED" : "NEW ITEM UNLOCKED";
        // Hidden until the bar completes.
        _titleText->GetGameObject().SetActive(false);
    }
    // Progress is kept within 0..100: a grant that passes the end completes the item, which then counts
    // as unlocked for good instead of completing again on every later grant.
    const int from = std::clamp(stored, 0, kFull);
    // With 70 stored, a grant of 50 gives 120, which is cut to 100, so the bar runs from 70 to
    // 100. With 30 stored, a grant of -50 gives 0.
    const int to = std::clamp(Saturating::Add(stored, progress), 0, kFull);
    // Written before the animation starts, so the grant counts even if the tween never finishes.
    GameKeys::ItemProgress(item._name).Write(Store(), to);
    // The callbacks run later, during the tween. They hold a handle and test it first, where a
    // captured this could dangle once the manager is gone.
    const platform::Handle<ItemManager> self(this);
    Tween::Value(GetGameObject(), static_cast<float>(from), static_cast<float>(to), 1.0f,
                 [self](float value) {
                     if (self) {
                         self->UnlockProgress(value);
                     }
                 })
        .Ease(platform::Ease::Linear)
        .OnComplete([self] {
            if (self) {
                self->ProgressComplete();
            }
        });
}

// Needs _itemSlider to be set. The background child and the fill rectangle are optional, and each
// is left out when it or its image is missing. The value is not touched here; the tween sets it.
void ItemManager::PrepareDesignerBar(const Item& item) {
    platform::Slider& slider = *_itemSlider;
    if (GameObject* background = ChildNamed(slider.GetTransform(), "Background")) {
        if (auto* image = background->GetComponent<platform::Image>()) {
            ShowAsFill(*image, item, platform::colors::kBlack);
        }
    }
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(static_cast<float>(kFull));
    if (slider.fillRect) {
        if (auto* image = slider.fillRect->GetComponent<platform::Image>()) {
            ShowAsFill(*image, item, platform::colors::kWhite);
        }
    }
}

void ItemManager::UnlockProgress(float newValue) {
    platform::Slider& slider = *_itemSlider;
    slider.SetValue(newValue);
    if (_progressText) {
        // The cast drops the fraction, so 69.9 shows as 69 and the label reads 100 only when the
        // bar is really full.
        const int shown = static_cast<int>(slider.Value());
        std::string text = PROGRESS;
        // Starts from a fresh copy of the pattern each time because the replacement uses up the
        // placeholder. PROGRESS must keep its "{0}": without it find returns npos and replace
        // throws std::out_of_range.
        text.replace(text.find("{0}"), 3, std::to_string(shown));
        _progressText->text = text;
    }
}

void ItemManager::ProgressComplete() {
    platform::Slider& slider = *_itemSlider;
    // The tween also completes for a partial grant. One that takes an item from 60 to 90 stops
    // here, with the title still hidden and no event raised.
    if (slider.Value() != slider.MaxValue()) {
        return;
    }
    if (_titleText) {
        _titleText->GetGameObject().SetActive(true);
    }
    if (_backgroundParticles) {
        GetGameObject().GetScene().Instantiate(*_backgroundParticles, _canvas.Get());
        // Drawn in front of the effect.
        slider.GetTransform().SetAsLastSibling();
    }
    RaiseOnItemUnlocked(currentItemToUnlock);
    Tween::PunchScale(slider.GetGameObject(), glm::vec3(1.2f), 1.0f);
}

GameObject& ItemManager::SetUpCanvas() {
    platform::Scene& scene = GetGameObject().GetScene();
    // An object named "Canvas" is taken by its name alone. Only without one is a Canvas component
    // looked for, and only without either is a canvas built.
    GameObject* canvas = scene.Find("Canvas");
    if (canvas == nullptr) {
        if (auto* any = scene.FindObjectOfType<platform::Canvas>()) {
            canvas = &any->GetGameObject();
        }
    }
    if (canvas == nullptr) {
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        auto& built = canvas->AddComponent<platform::Canvas>();
        built.renderMode = platform::CanvasRenderMode::ScreenSpaceOverlay;
        built.scaleMode = platform::CanvasScaleMode::ScaleWithScreenSize;
        built.referenceResolution = glm::vec2(1080.0f, 1920.0f);
        // The engine routes UI presses to every canvas itself, so no ray caster is needed.
    }
    if (scene.Find("EventSystem") == nullptr) {
        // The engine dispatches pointer input on its own; the object stands for the dispatcher by name.
        scene.CreateObject("EventSystem");
    }
    return *canvas;
}

void ItemManager::CreateItem(const Item& i) {
    platform::Scene& scene = GetGameObject().GetScene();
    _canvas = SetUpCanvas().GetTransform();
    const float w = static_cast<float>(i._itemImage.width);
    const float h = static_cast<float>(i._itemImage.height);

    GameObject& newItem = scene.CreateObject("NewItem", _canvas.Get());
    newItem.AddComponent<platform::RectTransform>().SetSizeDelta(glm::vec2(w, h));
    auto& slider = newItem.AddComponent<platform::Slider>();

    GameObject& background = scene.CreateObject("Background", newItem);
    background.AddComponent<platform::RectTransform>().SetSizeDelta(glm::vec2(w, h));
    ShowAsFill(background.AddComponent<platform::Image>(), i, platform::colors::kBlack);

    // The copy brings the sprite and fill settings of the background with it, so only the tint and
    // the rectangle need changing. White leaves the picture in its own colours.
    GameObject& fill = scene.Instantiate(background, &newItem.GetTransform());
    fill.SetName("FillImage");
    fill.GetComponent<platform::Image>()->color = platform::colors::kWhite;
    auto& fillRect = *fill.GetComponent<platform::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the fill over the whole bar.
    fillRect.SetAnchorMin(glm::vec2(0.0f));
    fillRect.SetAnchorMax(glm::vec2(1.0f));
    fillRect.SetAnchoredPosition(glm::vec2(0.0f));
    fillRect.SetSizeDelta(glm::vec2(0.0f));

    const auto makeLabel = [&](const char* name, float y, std::string text) -> platform::Text& {
        GameObject& label = scene.CreateObject(name, _canvas.Get());
        auto& rect = label.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta(glm::vec2(512.0f, 80.0f));
        rect.SetAnchoredPosition(glm::vec2(0.0f, y));
        auto& t = label.AddComponent<platform::Text>();
        t.text = std::move(text);
        t.color = platform::colors::kBlack;
        t.alignment = platform::TextAlignment::MiddleCenter;
        t.fontSize = 40.0f;
        return t;
    };
    // For a picture 300 high the labels sit at 190 and -190: half the height plus half of a
    // label's 80. UnlockItem replaces this title text and hides the label before the tween starts.
    _titleText = makeLabel("TitleText", h / 2.0f + 40.0f, UpperCased(i._name));
    _progressText = makeLabel("ProgressText", -(h / 2.0f + 40.0f), "");

    // A display, not a control: the engine's slider has no transition or navigation to switch off.
    slider.interactable = false;
    slider.fillRect = fillRect;
    slider.direction = platform::SliderDirection::BottomToTop;
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(static_cast<float>(kFull));
    // An empty bar is only the starting state; the tween then moves it from the item's stored
    // progress.
    slider.SetValue(0.0f);
    _itemSlider = slider;
}

int ItemManager::SubscribeOnItemUnlocked(ItemUnlockedHandler handler) {
    // Counts up before use, so the first token is 1.
    const int token = ++nextToken_;
    OnItemUnlocked.emplace_back(token, std::move(handler));
    return token;
}

void ItemManager::UnsubscribeOnItemUnlocked(int token) {
    std::erase_if(OnItemUnlocked, [token](const auto& entry) { return entry.first == token; });
}

void ItemManager::RaiseOnItemUnlocked(const Item& item) {
    // A copy, so that a handler may subscribe or unsubscribe while the event is raised.
    const auto handlers = OnItemUnlocked;
    // A handler removed during the raise is still called this time, and one added during it waits
    // for the next. Empty handlers are skipped because calling an empty std::function throws.
    for (const auto& [token, handler] : handlers) {
        if (handler) {
            handler(item);
        }
    }
}

void ItemManager::Describe(platform::TypeBuilder<ItemManager>& type) {
    DescribeSingleton(type);
    // UnlockItem is overloaded, so the cast is needed to pick the version that takes only a
    // progress figure.
    type.Field<&ItemManager::_items>("_items")
        .Field<&ItemManager::_useItemNameAsTitle>("_useItemNameAsTitle")
        .Field<&ItemManager::_autoCreateItem>("_autoCreateItem")
        .Field<&ItemManager::_backgroundParticles>("_backgroundParticles")
        .Field<&ItemManager::_itemSlider>("_itemSlider")
        .Field<&ItemManager::_titleText>("_titleText")
        .Field<&ItemManager::_progressText>("_progressText")
        .Field<&ItemManager::currentItemToUnlock>("currentItemToUnlock")
        .Field<&ItemManager::_canvas>("_canvas")
        .Method<static_cast<void (ItemManager::*)(int)>(&ItemManager::UnlockItem)>("UnlockItem");
}

} // namespace TARSEL
