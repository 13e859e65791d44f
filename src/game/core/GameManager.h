// GameManager: where the player is in the game, restored from the stored progress at every scene load.
//
// It shows only the current stage's root, places the camera rig at the stage's pose, sets the backdrop
// for the occasion, applies the stage changes the screens decide, advances the occasion after the last
// stage, and reports level starts, completions and failures.
#pragma once

#include "game/core/OccasionType.h"
#include "game/core/SewingState.h"
#include "game/core/Singleton.h"

#include <vector>

class GameManager : public Singleton<GameManager> {
public:
    // The order's last stage: Next after it advances the occasion and starts the next customer.
    static constexpr SewingState kLastStage = SewingState::CompleteOutfit;
    // The stages of an order; the scene gives a root and a camera pose to each.
    static constexpr int kStageCount = static_cast<int>(kLastStage) + 1;

    platform::Handle<platform::GameObject> mainCamera;
    OccasionType _OccasionType = OccasionType::Wedding;
    SewingState _SewingState = SewingState::Entry;
    // Child i is the root of stage i.
    platform::Handle<platform::Transform> levels;
    // Camera pose per stage; entry 1 is also the measuring pose the rig returns to.
    std::vector<platform::Handle<platform::Transform>> CamPos;
    platform::Handle<platform::GameObject> blueWall;
    platform::Handle<platform::GameObject> pinkWall;

    // Shared by all code, surviving reloads; the set-up reloads them from the store.
    static inline int levelCounter = 1;
    static inline int levelManager = 0;
    static inline int attempts = 0;
    static inline bool isDownWear = false;

    // Write-only switches for UI events: true runs the operation, false does nothing.
    void SetIsGameStart(bool value);
    void SetIsLevelComplete(bool value);

    // Applies the stored stage (the screens store it 0.4 s before).
    void ChangeState();
    // Whether the current stage's root is the one shown: after Next, _SewingState changes at once and
    // the stage itself when ChangeState applies it.
    bool StageShown() const;
    // Advances the stored occasion: Wedding, Party, Conference, Wedding; from one without scenes, as
    // after the wedding that was played instead.
    void ChangeOccasion();
    // Reloads the game's first scene; everything is rebuilt from the stored progress.
    void RestartGame();
    void LevelStartEvent(int LevelNo);
    void LevelCompleteEvent(int LevelNo);
    void LevelFailEvent(int LevelNo);
    // The touch pad's press and release; nothing to do.
    void TouchManager(bool isTouch);

    static void Describe(platform::TypeBuilder<GameManager>& type);

protected:
    void OnAwake() override;

private:
    void TapToStart();
    void LevelCompleted();
    // The stored stage, or the entry when the store holds one the scene has no root or pose for.
    int StoredStage() const;
    // The stored occasion, or the wedding when the store holds one without scenes.
    static int StoredOccasion();
    void SetPartyBackground(int stage);
    // An instant jump to the stage's camera pose, position then rotation.
    void MoveRigTo(int stage);
    void SetBackdrop();
};
