// EntryState: the entry stage's controller, from the doors opening to the customer's outfit choice.
//
// The doors slide open and shut, the customer walks in, her speech bubble names the occasion, she talks
// while the camera rig blurs the background, and the outfit panel grows in. The right outfit ends the
// stage with confetti; a wrong one makes her angry, says whose outfit it is, and fails the level.
#pragma once

#include "game/core/OccasionType.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SimpleAnimation.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

class EntryState : public platform::Component {
public:
    // The method the outfit buttons call, with their outfit's index.
    static constexpr const char* kSelectOutfit = "SelectOutfit";
    // The conference skirt's index: right at every occasion.
    static constexpr int kSkirt = -1;

    platform::Handle<platform::GameObject> leftDoor;
    platform::Handle<platform::GameObject> rightDoor;
    platform::Handle<platform::Animator> girlAnim;
    platform::Handle<platform::GameObject> dialogueImage;
    platform::Handle<platform::Text> dialogue;
    platform::Handle<platform::ParticleEffect> heart;
    std::string text;
    float openDoor = 1.0f;
    float moveGirl = 3.0f;
    platform::Handle<platform::SkinnedMesh> face;
    platform::Handle<platform::GameObject> selectDressPanel;
    // Element 0 for dresses, element 1 for down-wear.
    std::vector<platform::Handle<platform::SimpleAnimation>> animations;
    platform::Handle<platform::GameObject> weddingGirl;
    // The talking blend shape of this occasion.
    int blendIndex = 6;

    // The outfit buttons: the occasion's value, or kSkirt for the conference skirt.
    void SelectOutfit(int index);
    // Whether outfit `index` is right for `occasion`: its own outfit, or the skirt.
    static bool IsRightOutfit(int index, OccasionType occasion);
    void StartTalk();
    void AnimatePanel();
    void UpdateFace(float value);
    // The typewriter print of `text` into the bubble, one character every 0.035 s.
    void PrintText();
    void MoveGameobject(platform::GameObject& object, float time, glm::vec3 position);

    static void Describe(platform::TypeBuilder<EntryState>& type);

protected:
    void Start() override;

private:
    void CloseDoors();
    void EndWalk();
    void EndTalk();
    void PrintCharacter(std::size_t index);
};
