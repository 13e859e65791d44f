// RegisterSettingsTypes: makes the settings asset and its records and enumerations known to the type
// registry, so that a shipped resource can name and set them.
#pragma once

namespace TARSEL {

// Safe to call more than once.
void RegisterSettingsTypes();

} // namespace TARSEL
