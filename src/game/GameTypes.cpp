#include "game/GameTypes.h"

#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/services/RegisterSettingsTypes.h"
#include "platform/EngineTypes.h"
#include "platform/TypeBuilder.h"

void RegisterGameTypes() {
    platform::RegisterEngineTypes();
    TARSEL::RegisterSettingsTypes();
    platform::RegisterEnum<SewingState>("SewingState", {{"Entry", SewingState::Entry},
                                                        {"Measurement", SewingState::Measurement},
                                                        {"Cutting", SewingState::Cutting},
                                                        {"Sewing", SewingState::Sewing},
                                                        {"CompleteOutfit", SewingState::CompleteOutfit}});
    platform::RegisterEnum<OccasionType>("OccasionType", {{"Wedding", OccasionType::Wedding},
                                                          {"Party", OccasionType::Party},
                                                          {"Conference", OccasionType::Conference},
                                                          {"Vacation", OccasionType::Vacation}});
    platform::RegisterType<MainCamera>("MainCamera");
    platform::RegisterType<GameManager>("GameManager");
}
