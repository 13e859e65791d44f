// InAppPurchase: the small records of the settings asset's product catalogue: the kind of a product, the
// stores, and a product's identifier in one store. The product itself is in Product.h.
#pragma once

#include "platform/data/TypeBuilder.h"

#include <string>
#include <utility>

namespace TARSEL::InAppPurchase {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class Stores { GooglePlay = 0, AppleAppStore = 1 };

struct StoreSpecificId {
    Stores store = Stores::GooglePlay;
    std::string id;

    StoreSpecificId() = default;
    StoreSpecificId(Stores store, std::string id) : store(store), id(std::move(id)) {}

    static void Describe(platform::TypeBuilder<StoreSpecificId>& type) {
        type.Field<&StoreSpecificId::store>("store").Field<&StoreSpecificId::id>("id");
    }
};

} // namespace TARSEL::InAppPurchase
