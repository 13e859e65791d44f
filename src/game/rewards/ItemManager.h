// ItemManager: unlockable items, each earned bit by bit, shown on a bar that fills with its picture.
//
// Each grant adds a percentage to an item's stored progress and animates the bar: a black silhouette of
// the item's picture that fills from the bottom with the picture in full colour, a title above it and a
// "PROGRESS : n%" label below. A full bar shows the title, plays an optional effect behind it, punches the
// bar and raises OnItemUnlocked. The bar and labels are the designer's or built by code.
#pragma once

#include "game/core/Singleton.h"
#include "game/rewards/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TARSEL {

class ItemManager : public Singleton<ItemManager> {
public:
    using ItemUnlockedHandler = std::function<void(const Item&)>;

    static constexpr const char* PROGRESS = "PROGRESS : {0}%";

    // The unlock order.
    std::vector<Item> _items;
    // Title "<NAME> UNLOCKED" instead of "NEW ITEM UNLOCKED".
    bool _useItemNameAsTitle = false;
    // Build the bar and labels by code instead of using the designer's.
    bool _autoCreateItem = false;
    // Played behind a bar as it completes; optional.
    platform::Handle<platform::GameObject> _backgroundParticles;
    platform::Handle<platform::Slider> _itemSlider;
    platform::Handle<platform::Text> _titleText;
    platform::Handle<platform::Text> _progressText;
    // The item being worked on; an empty name when there is none.
    Item currentItemToUnlock;
    // Holds built widgets and the effect.
    platform::Handle<platform::Transform> _canvas;

    // Adds `progress` percent to the first item of the list not flagged unlocked.
    void UnlockItem(int progress);
    // Adds `progress` percent to the item named exactly `itemName`.
    void UnlockItem(const std::string& itemName, int progress);

    // Handlers of the event every item manager raises when a bar completes; the token unsubscribes.
    static int SubscribeOnItemUnlocked(ItemUnlockedHandler handler);
    static void UnsubscribeOnItemUnlocked(int token);

    static void Describe(platform::TypeBuilder<ItemManager>& type);

private:
    void UnlockProgress(float newValue);
    void ProgressComplete();
    void CreateItem(const Item& i);
    platform::GameObject& SetUpCanvas();
    void PrepareDesignerBar(const Item& item);
    static void RaiseOnItemUnlocked(const Item& item);

    // Shared by every item manager, like a class-level event; raising with no handlers does nothing.
    static inline std::vector<std::pair<int, ItemUnlockedHandler>> OnItemUnlocked;
    static inline int nextToken_ = 0;
};

} // namespace TARSEL
