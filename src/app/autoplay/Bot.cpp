/*
 * Decides one step of play before each engine frame. BeforeFrame first tallies the level counter,
 * then checks the goal, then lets Act choose one action: finish a tap, tap a screen button or step
 * the stage's driver. The driver is kept between frames and replaced when the manager or the stage
 * changes. What Act waits for and how far it got go to the watchdog, which decides whether play
 * has stalled.
 */
#include "app/autoplay/Bot.h"

#include "app/autoplay/CuttingDriver.h"
#include "app/autoplay/EntryDriver.h"
#include "app/autoplay/MeasurementDriver.h"
#include "app/autoplay/ScreenProbe.h"
#include "app/autoplay/SewingDriver.h"
#include "app/autoplay/WaitDriver.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/stages/EntryState.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"

#include <array>

namespace app {
namespace {

// The names are indexed by the stage's number, so their order must follow SewingState. A number
// outside the array, such as 7, gives \"unknown (7)\".
std::string StageName(int stage) {
    static const std::array<const char*, 5> names{"entry", "measurement", "cutting", "sewing",
                                                  "outfit reveal"};
    return stage >= 0 && stage < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(stage)]
                                                                : "unknown (" + std::to_string(stage) + ")";
}

} // namespace

std::string Bot::Waiting() const {
    return watchdog_.Stage().empty() ? std::string() : watchdog_.Stage() + ": " + watchdog_.WaitingFor();
}

Bot::Bot(AutoplayPolicy policy, std::optional<long> levels, std::optional<long> orders, double stallLimit)
    : policy_(policy), levelGoal_(levels), orderGoal_(orders), watchdog_(stallLimit) {}

void Bot::Tally(const GameManager* manager) {
    const int counter = GameManager::levelCounter;
    // The first call only takes the counter as a baseline, so a game that starts at level 12 does
    // not count 12 levels as completed.
    if (!started_) {
        started_ = true;
        lastCounter_ = counter;
    }
    if (counter > lastCounter_) {
        // `lastStage_` still holds the stage seen on the previous call, which is the one just
        // completed. A counter going from 4 to 5 adds one level, and an order too if that stage
        // was the last.
        levels_ += counter - lastCounter_;
        // Next after the last stage ends the order.
        if (lastStage_ == static_cast<int>(GameManager::kLastStage)) {
            ++orders_;
        }
    }
    // Stored even when the counter went down, so a reset counts nothing and later rises are
    // measured from the new value.
    lastCounter_ = counter;
    if (manager != nullptr) {
        lastStage_ = static_cast<int>(manager->_SewingState);
    }
}

bool Bot::GoalReached() const {
    return (levelGoal_ && levels_ >= *levelGoal_) || (orderGoal_ && orders_ >= *orderGoal_);
}

StageDriver& Bot::DriverFor(GameManager& manager) {
    const int stage = static_cast<int>(manager._SewingState);
    // Drivers remember what they have pressed or picked, so the same one must serve the whole
    // stage. The manager is compared as well, because a reloaded scene can show the same stage
    // number and needs a fresh driver.
    if (driver_ && driverManager_.Get() == &manager && driverStage_ == stage) {
        return *driver_;
    }
    if (driverManager_.Get() != &manager) {
        ++loads_;
    }
    driverManager_ = manager;
    driverStage_ = stage;
    switch (manager._SewingState) {
    case SewingState::Entry: {
        // A wrong pick at counter 5 stores 5; if the fail leads back to the entry with the counter
        // still at 5, the new driver picks right. A later entry at another counter starts wrong
        // again.
        const bool wrong = policy_.FailsEntryFirst() && wrongPickedAt_ != GameManager::levelCounter;
        driver_ = std::make_unique<EntryDriver>(wrong, policy_.PicksSkirtAtConference());
        break;
    }
    case SewingState::Cutting:
        driver_ = std::make_unique<CuttingDriver>();
        break;
    case SewingState::Sewing:
        driver_ = std::make_unique<SewingDriver>();
        break;
    case SewingState::CompleteOutfit:
        driver_ = std::make_unique<WaitDriver>("the occasion's outcome and its level-complete panel");
        break;
    case SewingState::Measurement:
        driver_ = std::make_unique<MeasurementDriver>(policy_.NotesWristOutsidePerfect());
        break;
    default:
        driver_ = std::make_unique<WaitDriver>("a stage the bot knows how to play");
        break;
    }
    return *driver_;
}

// True means the button is shown and has this frame, even if it can not be tapped yet; the caller
// then tries no other button and leaves the stage's driver alone.
bool Bot::TapButton(platform::GameObject* button, bool anySize, std::string& waitingFor) {
    if (button == nullptr || !button->ActiveInHierarchy()) {
        return false;
    }
    if (tapped_.Get() == button) {
        waitingFor = "the " + button->Name() + " button's action";
        return true;
    }
    const auto point = ScreenProbe::TapPointOf(button->GetScene(), *button, anySize);
    if (!point) {
        waitingFor = "the " + button->Name() + " button to be tappable";
        return true;
    }
    // A finger still down from the stage's driver is lifted first, and the press on the button
    // waits for a later frame.
    if (finger_.IsDown()) {
        finger_.Release();
    } else {
        finger_.Press(*point);
        tapped_ = *button;
        tapping_ = true;
    }
    waitingFor = "the " + button->Name() + " button's tap";
    return true;
}

Bot::State Bot::BeforeFrame() {
    platform::Engine& engine = platform::Engine::Current();
    const double now = engine.GetTime().GameTime();
    GameManager* manager = GameManager::Instance();
    Tally(manager);
    // Tested before Act, so the bot gives the next level no input once the goal is met. It also
    // waits for the stage to be shown, and lifts the finger so that no press is left held.
    if (manager != nullptr && GoalReached() && manager->StageShown()) {
        if (finger_.IsDown()) {
            finger_.Release();
        }
        return State::Done;
    }
    // Forgetting a button once it is hidden lets the bot tap it again when it next appears.
    if (tapped_.Get() != nullptr && !tapped_->ActiveInHierarchy()) {
        tapped_.Reset();
    }
    const std::string stage =
        manager != nullptr ? StageName(static_cast<int>(manager->_SewingState)) : "unknown";
    DriverStatus status = Act(engine, manager);
    // Levels, scene loads and the counter join the driver's own mark, so a change in one of them
    // alters the progress the watchdog sees even when the stage's mark looks the same.
    status.progress.Add(static_cast<double>(levels_))
        .Add(static_cast<double>(loads_))
        .Add(static_cast<double>(GameManager::levelCounter));
    if (watchdog_.Observe(now, stage, status.waitingFor, status.progress)) {
        if (finger_.IsDown()) {
            finger_.Release();
        }
        return State::Stalled;
    }
    return State::Playing;
}

DriverStatus Bot::Act(platform::Engine& engine, GameManager* manager) {
    DriverStatus status;
    // The release must come before the other choices: TapButton only waits on a button it has
    // already tapped, so the finger would stay down.
    if (tapping_) {
        // A tap is a press and, a frame later, the release over the same point.
        finger_.Release();
        tapping_ = false;
        status.waitingFor = "the tap to register";
    } else if (manager == nullptr) {
        status.waitingFor = "a game manager in the scene";
    } else if (TapScreenButton(status.waitingFor)) {
        status.progress = ProgressMark("screen");
    } else if (!manager->StageShown()) {
        status.waitingFor = "the stage to change";
    } else {
        status = PlayStage(engine.ActiveScene(), *manager);
    }
    return status;
}

// The first shown button wins and the rest are not looked at, so fail takes precedence over Next,
// and Next over tap-to-start.
bool Bot::TapScreenButton(std::string& waitingFor) {
    UIManager* ui = UIManager::Instance();
    return ui != nullptr && (TapButton(ui->failButton.Get(), false, waitingFor) ||
                             TapButton(ui->nextButton.Get(), false, waitingFor) ||
                             (ui->mainPagePanel && ui->mainPagePanel->ActiveInHierarchy() &&
                              TapButton(ui->tapToStartButton.Get(), true, waitingFor)));
}

DriverStatus Bot::PlayStage(platform::Scene& scene, GameManager& manager) {
    StageDriver& driver = DriverFor(manager);
    DriverStatus status = driver.Step(scene, finger_);
    // Only a pick that really was wrong is noted, so the mark stands for a level whose entry has
    // already been failed once.
    if (auto* entry = dynamic_cast<EntryDriver*>(&driver);
        entry != nullptr && entry->Picked() && policy_.FailsEntryFirst() &&
        !EntryState::IsRightOutfit(entry->PickedIndex(), manager._OccasionType)) {
        wrongPickedAt_ = GameManager::levelCounter;
    }
    return status;
}

} // namespace app
