/*
 * Links the cloth, hand, pedal and machine: Start hands this object and its animator to the
 * machine, and the animation events drive the rest. AdjustHandPosition and ClothRotated bracket a
 * corner; between them isRotate keeps a lifted finger from stopping the pedal, and the hand is
 * parented to this object instead of movingCloth. OnSewingComplete tells the subscribers first,
 * then starts the slide, whose completion leads to RotateCamera.
 */
#include "game/stages/SewingCloth.h"

#include "game/core/MainCamera.h"
#include "game/stages/Sewing.h"
#include "game/stages/SewingClutch.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/motion/DelayedCall.h"
#include "platform/motion/Tween.h"

#include <algorithm>

using platform::Axis;
using platform::Ease;
using platform::Tween;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

} // namespace

int SewingCloth::Subscribe(SewingComplete subscriber) {
    // Ids only count up and are not handed out again after an Unsubscribe, so an old id cannot
    // remove a later subscriber.
    const int id = nextSubscriberId_++;
    _SewingComplete.emplace_back(id, std::move(subscriber));
    return id;
}

void SewingCloth::Unsubscribe(int id) {
    std::erase_if(_SewingComplete, [id](const auto& entry) { return entry.first == id; });
}

void SewingCloth::Start() {
    _Sewing->_SewingCloth = *this;
    _Sewing->anim = GetGameObject().GetComponent<platform::Animator>();
    _Sewing->anim->speed = 0.0f;
}

void SewingCloth::AdjustHandPosition(int index) {
    platform::Transform& handTransform = hand->GetTransform();
    const glm::vec3 a = handTransform.Position();
    // An index outside pos, negative ones included, makes at() throw std::out_of_range before the
    // hand is reparented or isRotate is set.
    const glm::vec3 c = pos.at(static_cast<std::size_t>(index))->Position();
    // The middle of the path is the halfway point raised by 0.2, so the hand arcs upward: from (0,
    // 1, 0) to (2, 1, 0) it goes by way of (1, 1.2, 0).
    const glm::vec3 b = (a + c) * 0.5f + 0.2f * kUp;
    handTransform.SetParent(&GetTransform(), true);
    Tween::MovePath(*hand, {a, b, c}, 0.5f);
    Tween::Value(GetGameObject(), 0.0f, 0.25f, 0.6f, [this](float value) {
        UpdateMesh(value);
    }).Ease(Ease::OutExpo);
    isRotate = true;
}

void SewingCloth::UpdateMesh(float value) {
    ms->SetTextureOffset(platform::MeshRenderer::kMainTexture, glm::vec2(value, 0.0f));
}

void SewingCloth::ClothRotated() {
    hand->GetTransform().SetParent(movingCloth.Get(), true);
    isRotate = false;
    // This stops the pedal even with the finger still down; drags are then ignored until a new
    // press.
    _SewingClutch->Stop();
}

void SewingCloth::OnSewingComplete() {
    // A copy, so a subscriber that unsubscribes while being told does not pull the list from under us.
    const auto subscribers = _SewingComplete;
    for (const auto& [id, subscriber] : subscribers) {
        subscriber();
    }
    // The target is measured from movingCloth, 4 units further along Z, but the tween moves this
    // whole object. With the delay it ends 0.5 + 1.0 = 1.5 s from now.
    Tween::MoveTo(GetGameObject(), movingCloth->Position() + 4.0f * kForward, 1.0f)
        .Delay(0.5f)
        .Ease(Ease::InBack)
        .OnComplete([this] { RotateCamera(); });
    // 1.2 s falls inside the slide, which runs from 0.5 to 1.5 s, so the hand is let go on the way
    // out and stays behind until RotateCamera hides it.
    platform::DelayedCall::After(*this, 1.2f, [this] { hand->GetTransform().SetParent(nullptr, true); });
}

void SewingCloth::RotateCamera() {
    statue->SetActive(true);
    hand->SetActive(false);
    MainCamera& rig = MainCamera::Require();
    Tween::RotateTo(rig.GetGameObject(), glm::vec3(10.0f, 0.0f, 0.0f), 0.7f)
        .Only(Axis::X)
        .Ease(Ease::OutExpo);
    rig.PlayConfetti(1.5f);
}

void SewingCloth::Describe(platform::TypeBuilder<SewingCloth>& type) {
    type.Field<&SewingCloth::hand>("hand")
        .Field<&SewingCloth::movingCloth>("movingCloth")
        .Field<&SewingCloth::pos>("pos")
        .Field<&SewingCloth::_SewingClutch>("_SewingClutch")
        .Field<&SewingCloth::_Sewing>("_Sewing")
        .Field<&SewingCloth::isRotate>("isRotate")
        .Field<&SewingCloth::speed>("speed")
        .Field<&SewingCloth::ms>("ms")
        .Field<&SewingCloth::statue>("statue")
        .Method<&SewingCloth::AdjustHandPosition>("AdjustHandPosition")
        .Method<&SewingCloth::ClothRotated>("ClothRotated")
        .Method<&SewingCloth::OnSewingComplete>("OnSewingComplete");
}
