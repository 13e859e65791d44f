/*
 * Gives the type registry a text name for the enumerations and records that settings data is made
 * of. The enumerations go in first, then the small records, then Product and finally GameSettings,
 * so each type follows the ones its fields use. The registered names carry the namespace as a
 * prefix and are plain strings, separate from the C++ identifiers.
 */
#include "game/services/RegisterSettingsTypes.h"

#include "game/services/AdType.h"
#include "game/services/FireTime.h"
#include "game/services/GameSettings.h"
#include "game/services/InAppPurchase.h"
#include "game/services/Notification.h"
#include "game/services/Product.h"
#include "platform/data/TypeBuilder.h"

namespace TARSEL {

void RegisterSettingsTypes() {
    using namespace InAppPurchase;
    // The text on the left is how data spells a value; an enumerator added to AdType needs a pair
    // here before it can be named.
    platform::RegisterEnum<AdType>("TARSEL.AdType", {{"IronSourceMediation", AdType::IronSourceMediation},
                                                     {"AppLovin", AdType::AppLovin},
                                                     {"AppLovinMax", AdType::AppLovinMax},
                                                     {"GoogleAdMob", AdType::GoogleAdMob}});
    platform::RegisterEnum<ProductType>("TARSEL.InAppPurchase.ProductType",
                                        {{"Consumable", ProductType::Consumable},
                                         {"NonConsumable", ProductType::NonConsumable},
                                         {"Subscription", ProductType::Subscription}});
    platform::RegisterEnum<Stores>("TARSEL.InAppPurchase.Stores", {{"GooglePlay", Stores::GooglePlay},
                                                                   {"AppleAppStore", Stores::AppleAppStore}});
    platform::RegisterType<Notification>("TARSEL.Notification");
    // No field of GameSettings has this type: its notificationFireTimes are plain numbers.
    platform::RegisterType<FireTime>("TARSEL.FireTime");
    platform::RegisterType<StoreSpecificId>("TARSEL.InAppPurchase.StoreSpecificId");
    // Uses ProductType and StoreSpecificId, both registered above.
    platform::RegisterType<Product>("TARSEL.InAppPurchase.Product");
    platform::RegisterType<GameSettings>("TARSEL.GameSettings");
}

} // namespace TARSEL
