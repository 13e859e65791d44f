/*
 * Sets up the shop for the stage and occasion held in the player's store, and keeps the level
 * counters and their analytics. OnAwake reads the store, shows one stage root, moves the camera
 * rig to that stage's pose and dresses the background. Progress then travels through the store:
 * ChangeState reads the stage back from it to switch within the running scene, while
 * LevelCompleted writes its counters and requests a reload. Values must therefore be written
 * before either step that picks them up.
 */
#include "game/core/GameManager.h"

#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "game/core/UIManager.h"
#include "game/services/FacebookAnalytics.h"
#include "game/util/Saturating.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/KeyValueStore.h"

#include <algorithm>
#include <string>

namespace {

platform::KeyValueStore& Store() {
    return platform::KeyValueStore::Main();
}

} // namespace

void GameManager::OnAwake() {
    platform::Time::Main().SetTargetFrameRate(90);
    platform::Time::Main().SetVSyncCount(0);
    mainCamera->SetActive(true);
    // Every stage root is switched off first, so the one activated further down is the only one
    // showing, whatever state the scene was saved in.
    for (int i = 0; i < levels->ChildCount(); ++i) {
        levels->GetChild(i).GetGameObject().SetActive(false);
    }
    // The pose objects only mark places: MoveRigTo still reads their transforms while they are
    // inactive.
    for (const auto& pose : CamPos) {
        pose->GetGameObject().SetActive(false);
    }
    MainCamera& rig = MainCamera::Require();
    rig.GetGameObject().SetActive(true);

    levelManager = GameKeys::kLevelManager.Read(Store());
    levelCounter = GameKeys::kLevelCounter.Read(Store());
    attempts = GameKeys::kAttempts.Read(Store());
    // Both go through the range-checked readers, because the stage is used as an index below and
    // the occasion picks the backdrop.
    _SewingState = static_cast<SewingState>(StoredStage());
    _OccasionType = static_cast<OccasionType>(StoredOccasion());

    const int stage = static_cast<int>(_SewingState);
    rig.SetBlurSource(_SewingState == SewingState::Entry);
    // Needs _OccasionType, so it has to come after the reads above.
    SetPartyBackground(stage);
    MoveRigTo(stage);
    levels->GetChild(stage).GetGameObject().SetActive(true);
    SetBackdrop();
    // Sends attempts along with the level, so it too must follow the reads.
    LevelStartEvent(levelCounter);
}

int GameManager::StoredStage() const {
    // A stage the scene has no root or pose for would show nothing: the order starts again instead.
    const int stages = std::min(levels->ChildCount(), static_cast<int>(CamPos.size()));
    return ReadWithin(GameKeys::kSewingState, Store(), 0, stages, static_cast<int>(SewingState::Entry));
}

int GameManager::StoredOccasion() {
    // No outfit is right for an occasion without scenes, so the entry would never let the player on.
    return ReadWithin(GameKeys::kOccasionType, Store(), 0, kPlayedOccasions,
                      static_cast<int>(OccasionType::Wedding));
}

void GameManager::SetPartyBackground(int stage) {
    // Only the party's final stage turns the camera's background black; nothing here sets another
    // colour back.
    if (static_cast<SewingState>(stage) == SewingState::CompleteOutfit &&
        _OccasionType == OccasionType::Party) {
        if (platform::Camera* camera = MainCamera::Require().RigCamera()) {
            camera->backgroundColor = platform::colors::kBlack;
        }
    }
}

void GameManager::MoveRigTo(int stage) {
    // The index is not checked here; callers pass a stage from StoredStage, which is bounded by
    // the number of poses.
    const platform::Transform& pose = *CamPos[static_cast<std::size_t>(stage)];
    platform::Transform& rig = MainCamera::Require().GetTransform();
    rig.SetPosition(pose.Position());
    rig.SetRotation(pose.Rotation());
}

void GameManager::SetBackdrop() {
    switch (_OccasionType) {
    case OccasionType::Wedding:
    case OccasionType::Conference:
        // Wedding and conference share the blue wall and differ only in this flag.
        isDownWear = _OccasionType == OccasionType::Conference;
        blueWall->SetActive(true);
        pinkWall->SetActive(false);
        break;
    case OccasionType::Party:
        isDownWear = false;
        blueWall->SetActive(false);
        pinkWall->SetActive(true);
        break;
    case OccasionType::Vacation:
        isDownWear = true;
        blueWall->SetActive(false);
        pinkWall->SetActive(false);
        break;
    default:
        // An occasion this version does not know leaves the shop as it stands.
        break;
    }
}

void GameManager::ChangeState() {
    // The caller must store the new stage before calling, as this reads it from the store and
    // leaves _SewingState alone.
    const int stage = StoredStage();
    for (int i = 0; i < levels->ChildCount(); ++i) {
        levels->GetChild(i).GetGameObject().SetActive(false);
    }
    levels->GetChild(stage).GetGameObject().SetActive(true);
    SetPartyBackground(stage);
    MoveRigTo(stage);
    GameKeys::kLevelCounter.Write(Store(), levelCounter);
    // OnAwake turns the blur on for the entry stage only, and any switch made here ends it.
    MainCamera::Require().SetBlurSource(false);
}

// Looks at the stage in _SewingState, which ChangeState does not update, so once ChangeState has
// shown a different root this answers false.
bool GameManager::StageShown() const {
    const platform::Transform* roots = levels.Get();
    const int stage = static_cast<int>(_SewingState);
    return roots != nullptr && stage < roots->ChildCount() &&
           roots->GetChild(stage).GetGameObject().ActiveSelf();
}

void GameManager::ChangeOccasion() {
    const int occasion = StoredOccasion();
    // Steps to the next occasion and wraps at the end: if kPlayedOccasions were 3, then 0, 1 and 2
    // would become 1, 2 and 0. Only the store changes; _OccasionType and the backdrop follow when
    // OnAwake next runs.
    GameKeys::kOccasionType.Write(Store(), occasion + 1 == kPlayedOccasions ? 0 : occasion + 1);
}

void GameManager::RestartGame() {
    platform::SceneManager::Main().RequestLoad(0);
}

void GameManager::LevelStartEvent(int LevelNo) {
    platform::Log::Info("LevelStartEvent:-" + std::to_string(LevelNo));
    // Without an analytics instance the event is only logged.
    if (FacebookAnalytics* bridge = FacebookAnalytics::Instance()) {
        bridge->LogLevelStartedEvent(LevelNo, attempts);
    }
}

void GameManager::LevelCompleteEvent(int LevelNo) {
    // Clears the stored count only; the member still holds the failed tries, which the event below
    // reports.
    GameKeys::kAttempts.Write(Store(), 0);
    platform::Log::Info("LevelCompleteEvent:-" + std::to_string(LevelNo));
    if (FacebookAnalytics* bridge = FacebookAnalytics::Instance()) {
        bridge->LogLevelCompleteEvent(LevelNo, attempts);
    }
}

void GameManager::LevelFailEvent(int LevelNo) {
    // Counted before reporting, so the event includes this failure: a second failed try is sent as
    // 2.
    attempts = Saturating::Increment(attempts);
    GameKeys::kAttempts.Write(Store(), attempts);
    if (FacebookAnalytics* bridge = FacebookAnalytics::Instance()) {
        bridge->LogLevelFailedEvent(LevelNo, attempts);
    }
    platform::Log::Info("LevelFailEvent:-" + std::to_string(LevelNo) +
                        "and attempts :" + std::to_string(attempts));
}

void GameManager::TouchManager(bool isTouch) {
    (void)isTouch;
}

void GameManager::SetIsGameStart(bool value) {
    // Works as a trigger rather than a stored flag: true starts the game, false does nothing.
    if (value) {
        TapToStart();
    }
}

void GameManager::SetIsLevelComplete(bool value) {
    if (value) {
        LevelCompleted();
    }
}

void GameManager::TapToStart() {
    UIManager::Require().TapToStart();
}

void GameManager::LevelCompleted() {
    platform::Log::Info("LEvel Complete");
    levelManager = Saturating::Increment(levelManager);
    // With 5 stage roots, finishing at 4 gives 5, which wraps to 0; levelCounter below has no such
    // wrap and goes on rising.
    if (levelManager == levels->ChildCount()) {
        levelManager = 0;
    }
    levelCounter = Saturating::Increment(levelCounter);
    GameKeys::kLevelManager.Write(Store(), levelManager);
    GameKeys::kLevelCounter.Write(Store(), levelCounter);
    // Comes after both writes, because the reloaded scene's OnAwake takes its counters from the
    // store.
    RestartGame();
}

// The strings are the names data uses and need not match the C++ ones: isGameStart and
// isLevelComplete lead to the two setters. The values of _OccasionType and _SewingState are
// replaced by the stored ones in OnAwake.
void GameManager::Describe(platform::TypeBuilder<GameManager>& type) {
    DescribeSingleton(type);
    // The set-up uses every one of these at once; the stages index the poses.
    type.Required<&GameManager::mainCamera>("mainCamera")
        .Field<&GameManager::_OccasionType>("_OccasionType")
        .Field<&GameManager::_SewingState>("_SewingState")
        .Required<&GameManager::levels>("levels")
        .Required<&GameManager::CamPos>("CamPos", kStageCount)
        .Required<&GameManager::blueWall>("blueWall")
        .Required<&GameManager::pinkWall>("pinkWall")
        .Method<&GameManager::SetIsGameStart>("isGameStart")
        .Method<&GameManager::SetIsLevelComplete>("isLevelComplete")
        .Method<&GameManager::ChangeState>("ChangeState")
        .Method<&GameManager::ChangeOccasion>("ChangeOccasion")
        .Method<&GameManager::RestartGame>("RestartGame")
        .Method<&GameManager::LevelStartEvent>("LevelStartEvent")
        .Method<&GameManager::LevelCompleteEvent>("LevelCompleteEvent")
        .Method<&GameManager::LevelFailEvent>("LevelFailEvent")
        .Method<&GameManager::TouchManager>("TouchManager");
}
