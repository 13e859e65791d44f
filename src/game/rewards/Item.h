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
        type.Field<&Item::_name>("_name")
            .Field<&Item::_title>("_title")
            .Field<&Item::_itemImage>("_itemImage")
            .Field<&Item::_isUnlocked>("_isUnlocked");
    }
};

} // namespace TARSEL
