// UIManager: the game's screens and the Next step between the stages of an order.
//
// The main page with its pulsing tap-to-start button, the in-game panel, the fail button and the
// full-screen fade; the level-complete panel that pops up after every stage, flies money into the
// counter, adds the reward and shows the Next button; and the Next step itself, which reports the level,
// stores the next stage and changes it behind a fade to black.
#pragma once

#include "game/core/Singleton.h"
#include "platform/core/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

class UIManager : public Singleton<UIManager> {
public:
    static constexpr int kReward = 300;

    platform::Handle<platform::GameObject> mainPagePanel;
    platform::Handle<platform::GameObject> tapToStartButton;
    platform::Handle<platform::GameObject> inGamePanel;
    platform::Handle<platform::GameObject> failButton;
    platform::Handle<platform::Image> fadeImage;
    platform::Handle<platform::GameObject> levelCompletePanel;
    platform::Handle<platform::GameObject> rewardPopup;
    platform::Handle<platform::GameObject> nextButton;
    platform::Handle<platform::GameObject> money;
    platform::Handle<platform::GameObject> moneyBurstParent;
    std::vector<platform::Handle<platform::GameObject>> moneyBursts;
    // Element 0 after the measurement stage, element 1 after any other.
    std::vector<platform::Handle<platform::GameObject>> unlockItem;
    int moneyCounter = 0;
    platform::Handle<platform::Text> moneyText;
    platform::Handle<platform::GameObject> tutorialHand;

    void TapToStart();
    // The wrong outfit: the game-over sound and the fail button.
    void GameOver();
    // The Next step; runs once per Next button shown, later presses during its transition do nothing.
    void ChangeState();
    // Opens the level-complete panel (the confetti burst calls it).
    void LevelComplete();
    void OnAnimateRadialMoney();
    // Hides the whole panel; steps already scheduled still run.
    void ResetCompletePanel();

    static void Describe(platform::TypeBuilder<UIManager>& type);

protected:
    void Start() override;

private:
    void UpdateFade(platform::Color colour);
    void SetMoneyValue();
    void UpdateText(int value);
    void ShowUnlockItem();
    void ShowNextButton();
    void ChangeStage();

    // Whether the shown Next button may still start a Next step.
    bool nextArmed_ = true;
};
