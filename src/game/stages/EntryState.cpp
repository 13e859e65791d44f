/*
 * Runs the entry as a chain of delayed calls and tween callbacks. Start opens the doors and sends
 * the customer in, EndWalk raises the speech bubble, StartTalk animates the face, and EndTalk
 * brings in the outfit panel, whose buttons reach SelectOutfit. The talking tween is bound to this
 * game object, which is what lets EndTalk stop it with Tween::StopAll.
 */
#include "game/stages/EntryState.h"

#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/core/OccasionName.h"
#include "game/core/UIManager.h"
#include "platform/data/KeyValueStore.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

using platform::Tween;

namespace {

constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr float kTypewriterStep = 0.035f;

} // namespace

void EntryState::Start() {
    GameManager& game = GameManager::Require();
    // In any other sewing state the panel is hidden and nothing of the entry is scheduled.
    if (game._SewingState != SewingState::Entry) {
        selectDressPanel->SetActive(false);
        return;
    }
    MoveGameobject(*leftDoor, openDoor, leftDoor->GetTransform().Position() + 1.5f * kLeft);
    MoveGameobject(*rightDoor, openDoor, rightDoor->GetTransform().Position() + 1.5f * kRight);
    girlAnim->SetBool("Walk", true);
    platform::GameObject& girl = girlAnim->GetGameObject();
    MoveGameobject(girl, moveGirl, girl.GetTransform().Position() + 12.15f * kBack);
    // With the default times the doors open during the first second and close during the next, and
    // the customer stops at 3 s.
    platform::DelayedCall::After(*this, 1.0f, [this] { CloseDoors(); });
    platform::DelayedCall::After(*this, moveGirl, [this] { EndWalk(); });
    // Appended, so the text already in the label stays in front of the occasion's name.
    dialogue->text += OccasionName(game._OccasionType);
    // Scaled to nothing before it is activated, so the panel is active but cannot be seen until
    // EndTalk grows it.
    selectDressPanel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    selectDressPanel->SetActive(true);
}

void EntryState::CloseDoors() {
    // From where the doors stand now, which is not where they started when opening takes over 1 s.
    MoveGameobject(*leftDoor, openDoor, leftDoor->GetTransform().Position() + 1.5f * kRight);
    MoveGameobject(*rightDoor, openDoor, rightDoor->GetTransform().Position() + 1.5f * kLeft);
}

// With the default walk of 3 s, the bubble grows from 3.5 s to 4 s, the talk lasts until 6 s, the
// panel is full size at 6.5 s and its animation plays at 7 s.
void EntryState::EndWalk() {
    girlAnim->SetBool("Walk", false);
    platform::DelayedCall::After(*this, 0.5f, [this] {
        Tween::ScaleTo(*dialogueImage, glm::vec3(1.0f), 0.5f).OnComplete([this] { StartTalk(); });
    });
}

void EntryState::StartTalk() {
    MainCamera::Require().BlurCamera(true);
    platform::DelayedCall::After(*this, 2.0f, [this] { EndTalk(); });
    // Chosen before the tween starts, because UpdateFace reads it at each step. The weight then
    // swings from 0 to 100 and back every 0.2 s.
    blendIndex = GameManager::Require()._OccasionType == OccasionType::Conference ? 0 : 6;
    Tween::Value(GetGameObject(), 0.0f, 100.0f, 0.1f, [this](float value) {
        UpdateFace(value);
    }).Loop(platform::LoopType::PingPong);
}

// The loop is stopped first, or it would overwrite the weight reset below. It can stop at any
// value, hence the reset to 0; the shape numbers here must match those chosen in StartTalk.
void EntryState::EndTalk() {
    Tween::StopAll(GetGameObject());
    Tween::ScaleTo(*selectDressPanel, glm::vec3(1.0f), 0.5f).OnComplete([this] { AnimatePanel(); });
    if (GameManager::Require()._OccasionType == OccasionType::Conference) {
        face->SetBlendShapeWeight(0, 0.0f);
    } else {
        face->SetBlendShapeWeight(6, 0.0f);
        weddingGirl->SetActive(false);
        platform::DelayedCall::After(*this, 0.2f, [this] { weddingGirl->SetActive(true); });
    }
}

void EntryState::AnimatePanel() {
    // The vector's at() throws when the chosen element is missing, so down-wear needs two entries.
    platform::DelayedCall::After(*this, 0.5f,
                                 [this] { animations.at(GameManager::isDownWear ? 1 : 0)->Play(); });
}

void EntryState::UpdateFace(float value) {
    face->SetBlendShapeWeight(blendIndex, value);
}

// The skirt's index of -1 is always accepted by IsRightOutfit, so the failure text below never
// converts it to an occasion.
void EntryState::SelectOutfit(int index) {
    const OccasionType occasion = GameManager::Require()._OccasionType;
    if (IsRightOutfit(index, occasion)) {
        MainCamera::Require().PlayConfetti(0.2f);
        dialogueImage->SetActive(false);
        selectDressPanel->SetActive(false);
        girlAnim->SetTrigger("Win");
        heart->Play();
        if (index == kSkirt) {
            GameKeys::kIsSkirtConference.Write(platform::KeyValueStore::Main(), true);
        }
        return;
    }
    girlAnim->SetTrigger("Angry");
    dialogue->text = "THIS IS NOT " + OccasionName(occasion) + " DRESS, \n IT IS FOR " +
                     OccasionName(static_cast<OccasionType>(index));
    if (index >= 2) {
        dialogue->fontSize = 6.6f;
    }
    selectDressPanel->SetActive(false);
    UIManager::Require().GameOver();
    GameManager::Require().LevelFailEvent(GameManager::levelCounter);
}

bool EntryState::IsRightOutfit(int index, OccasionType occasion) {
    return index == kSkirt || index == static_cast<int>(occasion);
}

void EntryState::PrintText() {
    // PrintCharacter reads its character before any bounds check, so an empty text must stop here.
    if (text.empty()) {
        return;
    }
    PrintCharacter(0);
}

// Each call adds one character and schedules the next. Ten characters take 0.35 s, counting the
// pause after the last one, before the panel starts to grow.
void EntryState::PrintCharacter(std::size_t index) {
    dialogue->text += text[index];
    platform::DelayedCall::After(*this, kTypewriterStep, [this, index] {
        if (index + 1 < text.size()) {
            PrintCharacter(index + 1);
            return;
        }
        Tween::StopAll(GetGameObject());
        Tween::ScaleTo(*selectDressPanel, glm::vec3(1.0f), 0.5f);
    });
}

// The position is a destination, not a shift, so callers add their shift to the object's current
// position.
void EntryState::MoveGameobject(platform::GameObject& object, float time, glm::vec3 position) {
    Tween::MoveTo(object, position, time);
}

// The required handles are the ones Start dereferences; the others are first used in later steps.
void EntryState::Describe(platform::TypeBuilder<EntryState>& type) {
    type.Required<&EntryState::leftDoor>("leftDoor")
        .Required<&EntryState::rightDoor>("rightDoor")
        .Required<&EntryState::girlAnim>("girlAnim")
        .Field<&EntryState::dialogueImage>("dialogueImage")
        .Required<&EntryState::dialogue>("dialogue")
        .Field<&EntryState::heart>("heart")
        .Field<&EntryState::text>("text")
        .Field<&EntryState::openDoor>("openDoor")
        .Field<&EntryState::moveGirl>("moveGirl")
        .Field<&EntryState::face>("face")
        .Required<&EntryState::selectDressPanel>("selectDressPanel")
        .Field<&EntryState::animations>("animations")
        .Field<&EntryState::weddingGirl>("weddingGirl")
        .Method<&EntryState::SelectOutfit>(kSelectOutfit)
        .Method<&EntryState::StartTalk>("StartTalk")
        .Method<&EntryState::AnimatePanel>("AnimatePanel")
        .Method<&EntryState::UpdateFace>("UpdateFace")
        .Method<&EntryState::PrintText>("PrintText");
}
