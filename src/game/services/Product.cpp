#include "game/services/Product.h"

namespace TARSEL::InAppPurchase {

const StoreSpecificId& Product::FindStoreSpecificId(Stores store) const {
    const StoreSpecificId& first = storeSpecificIds.at(0);
    return first.store == store ? first : storeSpecificIds.at(1);
}

void Product::Describe(platform::TypeBuilder<Product>& type) {
    type.Field("productName", &Product::productName)
        .Field("productType", &Product::productType)
        .Field("price", &Product::price)
        .Field("description", &Product::description)
        .Field("storeSpecificIds", &Product::storeSpecificIds)
        .Field("isEditingAdvanced", &Product::isEditingAdvanced);
}

} // namespace TARSEL::InAppPurchase
