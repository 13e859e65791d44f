// Item: one unlockable item of the item manager's list, as a designer fills it in.
#pragma once

#include "platform/data/TypeBuilder.h"
#include "platform/ui/Sprite.h"

#include <string>

namespace TARSEL {

struct Item {
    // The item's identity and the key of its stored progress; compared exactly (case-sensitive).
    std::string _name;
    // Designer notes; nothing reads it.
    std::string _title;
    // Shown as a black silhouette that fills with the full-colour picture.
    platform::Sprite _itemImage;
    // Refreshed from the store whenever the item is looked up by name.
    bool _isUnlocked = false;

    static void Describe(platform::TypeBuilder<Item>& type) {
        type.Field("_name", &Item::_name)
            .Field("_title", &Item::_title)
            .Field("_itemImage", &Item::_itemImage)
            .Field("_isUnlocked", &Item::_isUnlocked);
    }
};

} // namespace TARSEL
