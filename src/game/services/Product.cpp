/*
 * Picks a product's identifier for a store by position in the list, and names the fields an asset
 * can set.
 */
#include "game/services/Product.h"

namespace TARSEL::InAppPurchase {

// The reference points into storeSpecificIds, so it must not be kept across a change to that list.
const StoreSpecificId& Product::FindStoreSpecificId(Stores store) const {
    // Element 0 is read whichever store is asked for, so an empty list throws at once. With Google
    // Play first, a request for AppleAppStore fails the comparison and returns element 1.
    const StoreSpecificId& first = storeSpecificIds.at(0);
    return first.store == store ? first : storeSpecificIds.at(1);
}

void Product::Describe(platform::TypeBuilder<Product>& type) {
    type.Field<&Product::productName>("productName")
        .Field<&Product::productType>("productType")
        .Field<&Product::price>("price")
        .Field<&Product::description>("description")
        .Field<&Product::storeSpecificIds>("storeSpecificIds")
        .Field<&Product::isEditingAdvanced>("isEditingAdvanced");
}

} // namespace TARSEL::InAppPurchase
