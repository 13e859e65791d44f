/*
 * Ties the names used in scene and resource files to C++ classes and enums, one call for each
 * name. RegisterGameTypes is the way in: it has the engine and the settings code register their
 * own types, adds the game's classes and enums, and ends with a helper local to this file. The
 * strings are the contract with the data: a class can be renamed in C++ while its string stays,
 * but a changed string no longer matches the files that use it.
 */
#include "game/GameTypes.h"

#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/core/UIManager.h"
#include "game/occasions/Conference.h"
#include "game/occasions/Party.h"
#include "game/occasions/Wedding.h"
#include "game/rewards/CoinAnimator.h"
#include "game/rewards/CoinSimulationType.h"
#include "game/rewards/Item.h"
#include "game/rewards/ItemManager.h"
#include "game/services/AudioManager.h"
#include "game/services/DeveloperOptions.h"
#include "game/services/FacebookAnalytics.h"
#include "game/services/FacebookManager.h"
#include "game/services/RegisterSettingsTypes.h"
#include "game/services/SettingsManager.h"
#include "game/services/Sound.h"
#include "game/services/SwitchIndicator.h"
#include "game/stages/ClothMovement.h"
#include "game/stages/CompleteOutfit.h"
#include "game/stages/ConferenceSkirt.h"
#include "game/stages/CorvaneJoint.h"
#include "game/stages/EntryState.h"
#include "game/stages/GirlEntry.h"
#include "game/stages/ManualHandMove.h"
#include "game/stages/MeasureHand.h"
#include "game/stages/Scissor.h"
#include "game/stages/Sewing.h"
#include "game/stages/SewingCloth.h"
#include "game/stages/SewingClutch.h"
#include "game/stages/SewingMachineAnimation.h"
#include "game/stages/TapeRope.h"
#include "game/util/AudioManager.h"
#include "game/util/FPSCounter.h"
#include "game/util/MoveTo.h"
#include "game/util/ObjectBrush.h"
#include "game/util/PerformanceCounter.h"
#include "game/util/Test.h"
#include "game/util/Timer.h"
#include "game/util/TweenType.h"
#include "game/util/Tweens.h"
#include "game/util/zTween.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/EngineTypes.h"

namespace {

// Sits in the unnamed namespace so that code elsewhere cannot call it and end up with only part of
// the types; RegisterGameTypes runs it as its last step.
void RegisterSettingsAndUtilTypes() {
    platform::RegisterType<TARSEL::SettingsManager>("TARSEL.SettingsManager");
    // Names and values are paired by hand, so a value added to SwitchSetting also needs an entry
    // here before data can refer to it by name.
    platform::RegisterEnum<TARSEL::SwitchSetting>(
        "TARSEL.SwitchSetting",
        {{"Sound", TARSEL::SwitchSetting::Sound}, {"Vibration", TARSEL::SwitchSetting::Vibration}});
    platform::RegisterType<TARSEL::SwitchIndicator>("TARSEL.SwitchIndicator");
    platform::RegisterType<TARSEL::Timer>("TARSEL.Timer");
    platform::RegisterType<PerformanceCounter>("PerformanceCounter");
    platform::RegisterType<TARSEL::FPSCounter>("TARSEL.FPSCounter");
    // A different class from the global AudioManager that RegisterGameTypes registers; the prefix
    // in the string is all that keeps the two names apart.
    platform::RegisterType<TARSEL::AudioManager>("TARSEL.AudioManager");
    platform::RegisterType<TARSEL::ObjectBrush>("TARSEL.ObjectBrush");
    // MoveTo is a value of this enum and also the name of a class registered just below; the two
    // are separate registrations.
    platform::RegisterEnum<TweenType>(
        "TweenType",
        {{"MoveTo", TweenType::MoveTo}, {"RotateTo", TweenType::RotateTo}, {"ScaleTo", TweenType::ScaleTo}});
    platform::RegisterType<MoveTo>("MoveTo");
    platform::RegisterType<Tweens>("Tweens");
    platform::RegisterType<zTween>("zTween");
    platform::RegisterType<Test>("Test");
}

} // namespace

// To let the data name a new class, include its header above and add a line here or in the helper,
// with the exact string the files use.
void RegisterGameTypes() {
    platform::RegisterEngineTypes();
    TARSEL::RegisterSettingsTypes();
    // GameManager uses these values as indices, both for the child of levels it shows and for the
    // pose in CamPos, so reordering the enum changes which stage appears even though the names
    // here stay the same.
    platform::RegisterEnum<SewingState>("SewingState", {{"Entry", SewingState::Entry},
                                                        {"Measurement", SewingState::Measurement},
                                                        {"Cutting", SewingState::Cutting},
                                                        {"Sewing", SewingState::Sewing},
                                                        {"CompleteOutfit", SewingState::CompleteOutfit}});
    // A name here does not put an occasion into play: GameManager accepts a stored occasion only
    // within kPlayedOccasions.
    platform::RegisterEnum<OccasionType>("OccasionType", {{"Wedding", OccasionType::Wedding},
                                                          {"Party", OccasionType::Party},
                                                          {"Conference", OccasionType::Conference},
                                                          {"Vacation", OccasionType::Vacation}});
    platform::RegisterType<MainCamera>("MainCamera");
    platform::RegisterType<GameManager>("GameManager");
    platform::RegisterType<UIManager>("UIManager");
    // The string spells out the C++ namespace with a dot, while types in the global namespace are
    // registered under their bare name.
    platform::RegisterEnum<TARSEL::CoinSimulationType>("TARSEL.CoinSimulationType",
                                                       {{"Linear", TARSEL::CoinSimulationType::Linear},
                                                        {"Crowd", TARSEL::CoinSimulationType::Crowd},
                                                        {"Both", TARSEL::CoinSimulationType::Both}});
    platform::RegisterType<TARSEL::CoinAnimator>("TARSEL.CoinAnimator");
    platform::RegisterType<TARSEL::Item>("TARSEL.Item");
    platform::RegisterType<TARSEL::ItemManager>("TARSEL.ItemManager");
    platform::RegisterType<EntryState>("EntryState");
    platform::RegisterType<GirlEntry>("GirlEntry");
    platform::RegisterType<MeasureHand>("MeasureHand");
    platform::RegisterType<TapeRope>("TapeRope");
    platform::RegisterType<TARSEL::Sound>("TARSEL.Sound");
    platform::RegisterType<AudioManager>("AudioManager");
    platform::RegisterType<FacebookAnalytics>("FacebookAnalytics");
    platform::RegisterType<FacebookManager>("FacebookManager");
    platform::RegisterType<TARSEL::DeveloperOptions>("TARSEL.DeveloperOptions");
    platform::RegisterType<CompleteOutfit>("CompleteOutfit");
    platform::RegisterType<ConferenceSkirt>("ConferenceSkirt");
    platform::RegisterType<CorvaneJoint>("CorvaneJoint");
    platform::RegisterType<ManualHandMove>("ManualHandMove");
    platform::RegisterType<Scissor>("Scissor");
    platform::RegisterType<ClothMovement>("ClothMovement");
    platform::RegisterType<Wedding>("Wedding");
    platform::RegisterType<Party>("Party");
    platform::RegisterType<Conference>("Conference");
    platform::RegisterType<Sewing>("Sewing");
    platform::RegisterType<SewingClutch>("SewingClutch");
    platform::RegisterType<SewingMachineAnimation>("SewingMachineAnimation");
    platform::RegisterType<SewingCloth>("SewingCloth");
    // Without this call names such as TARSEL.Timer and zTween would not be registered from here.
    RegisterSettingsAndUtilTypes();
}
