/*
 * Runs the screens and the timed chain that closes a stage: complete panel, money burst, reward,
 * sometimes an unlocked item, then the Next button. Each step schedules the following one by a
 * delay or a tween's completion, so changing one duration can shift the steps after it. Pressing
 * Next enters ChangeState, which stores the progress first and swaps the stage later, behind the
 * fade. The swap goes through GameManager and MainCamera, and the latter calls back to hide the
 * panel.
 */
#include "game/core/UIManager.h"

#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundConstants.h"
#include "game/util/Saturating.h"
#include "platform/core/Random.h"
#include "platform/data/KeyValueStore.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

#include <string>

using platform::Ease;
using platform::Tween;

namespace {

platform::KeyValueStore& Store() {
    return platform::KeyValueStore::Main();
}

// Sets an object's scale to zero, shows it and scales it in to full size.
void PopIn(platform::GameObject& object, float seconds) {
    object.GetTransform().SetLocalScale(glm::vec3(0.0f));
    object.SetActive(true);
    Tween::ScaleTo(object, glm::vec3(1.0f), seconds).Ease(Ease::OutBack);
}

} // namespace

void UIManager::Start() {
    Tween::ScaleTo(*tapToStartButton, glm::vec3(0.8f), 0.75f).Loop(platform::LoopType::PingPong);
    // The stored amount replaces whatever the scene gave moneyCounter.
    moneyCounter = GameKeys::kMoneyCounter.Read(Store());
    moneyText->text = std::to_string(moneyCounter);
}

void UIManager::TapToStart() {
    mainPagePanel->SetActive(false);
    inGamePanel->SetActive(true);
}

void UIManager::GameOver() {
    AudioManager::Require().Play(TARSEL::SoundConstants::Clip_GameOver);
    failButton->SetActive(true);
}

void UIManager::ChangeState() {
    if (!nextArmed_) {
        return;
    }
    // Disarmed before any work, so a second press during the fade cannot advance two stages;
    // ShowNextButton arms it again. The flag starts true, so the first call passes even if no
    // button was shown.
    nextArmed_ = false;
    GameManager& game = GameManager::Require();
    // Reported before the counter moves: at level 4 this completes 4, the start event below
    // carries 5, and 5 is stored at the end.
    game.LevelCompleteEvent(GameManager::levelCounter);
    if (game._SewingState == GameManager::kLastStage) {
        game._SewingState = SewingState::Entry;
        // The entry stage is stored before the restart, because the reloaded scene is rebuilt from
        // the store. The rest of this method still follows, so the level number also rises after
        // the last stage.
        GameKeys::kSewingState.Write(Store(), 0);
        game.ChangeOccasion();
        game.RestartGame();
    } else {
        game._SewingState = static_cast<SewingState>(static_cast<int>(game._SewingState) + 1);
        GameKeys::kSewingState.Write(Store(), static_cast<int>(game._SewingState));
        game.LevelStartEvent(Saturating::Increment(GameManager::levelCounter));
    }
    auto fade = [this](platform::Color c) { UpdateFade(c); };
    Tween::Value(GetGameObject(), platform::colors::kClear, platform::colors::kBlack, 0.35f, fade);
    Tween::Value(GetGameObject(), platform::colors::kBlack, platform::colors::kClear, 0.35f, fade)
        .Delay(0.5f);
    // The screen is black from 0.35 s to 0.5 s, and the swap at 0.4 s falls inside that window.
    // Changing either fade time means checking this delay too.
    platform::DelayedCall::After(*this, 0.4f, [this] { ChangeStage(); });
    GameManager::levelCounter = Saturating::Increment(GameManager::levelCounter);
    GameKeys::kLevelCounter.Write(Store(), GameManager::levelCounter);
}

void UIManager::ChangeStage() {
    GameManager::Require().ChangeState();
    MainCamera& rig = MainCamera::Require();
    // This also hides the complete panel, through ResetCompletePanel, so no separate call is
    // needed here.
    rig.StopConfetti();
    rig.BlurCamera(false);
}

void UIManager::UpdateFade(platform::Color colour) {
    fadeImage->color = colour;
}

void UIManager::LevelComplete() {
    levelCompletePanel->SetActive(true);
    AudioManager::Require().Play(TARSEL::SoundConstants::Clip_LevelComplete);
    PopIn(*rewardPopup, 1.0f);
    // The popup takes 1 s to scale in, so it stands at full size for 0.2 s before the money flies.
    platform::DelayedCall::After(*this, 1.2f, [this] { OnAnimateRadialMoney(); });
}

void UIManager::OnAnimateRadialMoney() {
    for (const auto& burst : moneyBursts) {
        // The last flight left the bursts at the money counter; they must start again from their
        // parent's centre.
        burst->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
    moneyBurstParent->SetActive(true);
    for (const auto& burst : moneyBursts) {
        const glm::vec2 p = platform::Random::InsideUnitCircle();
        const float z = burst->GetTransform().LocalPosition().z;
        // A random point (0.6, -0.4) in the unit circle becomes the local offset (150, -100). The
        // scatter ends at 1 s, just when the flight to the counter begins.
        Tween::LocalMoveTo(*burst, {p.x * 250.0f, p.y * 250.0f, z}, 1.0f).Ease(Ease::OutBack);
        Tween::ScaleTo(*burst, glm::vec3(2.0f), 0.2f).Ease(Ease::InBack);
        Tween::MoveTo(*burst, money->GetTransform().Position(), 0.5f).Delay(1.0f).Ease(Ease::InBack);
    }
    // The flight lands at 1.5 s, so the counter is punched on arrival and the reward is added when
    // the punch ends, at about 1.7 s.
    Tween::PunchScale(*money, {1.5f, 1.5f, 0.0f}, 0.2f).Delay(1.5f).OnComplete([this] { SetMoneyValue(); });
}

void UIManager::SetMoneyValue() {
    moneyBurstParent->SetActive(false);
    const int rewarded = Saturating::Add(moneyCounter, kReward);
    // Only the label counts up. From 450, the store and moneyCounter hold 750 at once while the
    // text runs from 450 to 750 over half a second.
    Tween::Value(GetGameObject(), static_cast<float>(moneyCounter), static_cast<float>(rewarded), 0.5f,
                 [this](float value) { UpdateText(Saturating::Truncate(value)); });
    UpdateText(moneyCounter);
    GameKeys::kMoneyCounter.Write(Store(), rewarded);
    moneyCounter = rewarded;
    // ChangeState raises the stored level only on Next, so this is still the number of the level
    // just finished; 2 and 3 show an item first.
    const int level = GameKeys::kLevelCounter.Read(Store());
    if (level == 2 || level == 3) {
        platform::DelayedCall::After(*this, 0.25f, [this] { ShowUnlockItem(); });
    } else {
        platform::DelayedCall::After(*this, 0.25f, [this] { ShowNextButton(); });
    }
}

void UIManager::UpdateText(int value) {
    moneyText->text = std::to_string(value);
}

void UIManager::ShowUnlockItem() {
    // The stage has not advanced yet either, so this tests the one just completed.
    const bool measurement = GameManager::Require()._SewingState == SewingState::Measurement;
    PopIn(*unlockItem.at(measurement ? 0 : 1), 1.0f);
    AudioManager::Require().Play(TARSEL::SoundConstants::Clip_Unlock);
    platform::DelayedCall::After(*this, 1.2f, [this] { ShowNextButton(); });
}

void UIManager::ShowNextButton() {
    // Armed before the button scales in, so a press during that second already counts.
    nextArmed_ = true;
    PopIn(*nextButton, 1.0f);
}

void UIManager::ResetCompletePanel() {
    levelCompletePanel->SetActive(false);
    // Every item is hidden, whichever one was shown, so the next panel opens without a leftover.
    for (const auto& item : unlockItem) {
        item->SetActive(false);
    }
    nextButton->SetActive(false);
    rewardPopup->SetActive(false);
}

void UIManager::Describe(platform::TypeBuilder<UIManager>& type) {
    DescribeSingleton(type);
    type.Field<&UIManager::mainPagePanel>("mainPagePanel")
        .Required<&UIManager::tapToStartButton>("tapToStartButton")
        .Field<&UIManager::inGamePanel>("inGamePanel")
        .Field<&UIManager::failButton>("failButton")
        .Field<&UIManager::fadeImage>("fadeImage")
        .Field<&UIManager::levelCompletePanel>("levelCompletePanel")
        .Field<&UIManager::rewardPopup>("rewardPopup")
        .Field<&UIManager::nextButton>("nextButton")
        .Field<&UIManager::money>("money")
        .Field<&UIManager::moneyBurstParent>("moneyBurstParent")
        .Field<&UIManager::moneyBursts>("moneyBursts")
        .Field<&UIManager::unlockItem>("unlockItem")
        .Field<&UIManager::moneyCounter>("moneyCounter")
        .Required<&UIManager::moneyText>("moneyText")
        .Field<&UIManager::tutorialHand>("tutorialHand")
        .Method<&UIManager::TapToStart>("TapToStart")
        .Method<&UIManager::GameOver>("GameOver")
        .Method<&UIManager::ChangeState>("ChangeState")
        .Method<&UIManager::LevelComplete>("LevelComplete")
        .Method<&UIManager::OnAnimateRadialMoney>("OnAnimateRadialMoney")
        .Method<&UIManager::ResetCompletePanel>("ResetCompletePanel");
}
