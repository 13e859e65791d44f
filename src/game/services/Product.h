// Product: one entry of the settings asset's in-app purchase catalogue.
#pragma once

#include "game/services/InAppPurchase.h"

#include <string>
#include <vector>

namespace TARSEL::InAppPurchase {

class Product {
public:
    std::string productName;
    ProductType productType = ProductType::Consumable;
    std::string price;
    std::string description;
    // One entry per store: Google Play first, the App Store second.
    std::vector<StoreSpecificId> storeSpecificIds;
    // Authoring flag of the asset editor; the game never reads it.
    bool isEditingAdvanced = true;

    // Element 0 when its store is `store`, otherwise element 1 (unchecked: the catalogue pairs the two
    // stores). Throws std::out_of_range when the entry is missing.
    const StoreSpecificId& FindStoreSpecificId(Stores store) const;

    static void Describe(platform::TypeBuilder<Product>& type);
};

} // namespace TARSEL::InAppPurchase
