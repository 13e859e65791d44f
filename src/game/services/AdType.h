// AdType: the advertising network the settings asset selects.
#pragma once

namespace TARSEL {

enum class AdType { IronSourceMediation = 0, AppLovin = 1, AppLovinMax = 2, GoogleAdMob = 3 };

} // namespace TARSEL
