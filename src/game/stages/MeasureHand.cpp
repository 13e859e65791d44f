/*
 * Runs three measurements in a row as a small state machine driven by pointer events, trigger
 * events, note taps and delayed calls. Start leads through SettleCamera to GoLive, which lets the
 * handle be dragged; a press must come before a drag, because it stores the depth and offset that
 * the drag works with. Trigger events write a verdict into fittingText, and that text is also the
 * record CheckVerdict judges when OnNoteSize closes a measurement. measureCounter says which
 * measurement is open, isSetting lets the handle move and showFitting lets verdicts change. The
 * closing steps clear these flags as needed and delayed calls set them again once the scene has
 * moved on, so the delays and the tween lengths belong together.
 */
#include "game/stages/MeasureHand.h"

#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/stages/InchReading.h"
#include "game/util/Extentions.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/data/KeyValueStore.h"
#include "platform/input/Input.h"
#include "platform/motion/DelayedCall.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstddef>
#include <utility>

using platform::Ease;
using platform::Tween;
using TARSEL::Extentions;

namespace {

// These two delays add up: the camera starts to settle 1.75 s after Start and the handle goes live
// 1 s later, at 2.75 s, just as the one-second camera move ends.
constexpr float kSettleDelay = 1.75f;
constexpr float kGoLiveDelay = 1.0f;
// Pixels kept clear at each edge of the pointer range.
constexpr float kEdge = 20.0f;
// Weights for blend shape 0 while the handle is off a perfect zone; entering a zone eases the
// weight back to 0.
constexpr float kDownWearExpression = 100.0f;
constexpr float kExpression = 150.0f;
constexpr float kExpressionTime = 0.3f;
constexpr float kPanelTime = 0.5f;
// Limits on the handle's local x that decide which side of the perfect zone it left. The first
// serves breadth and wrist, the other two the length.
constexpr float kLowSide = -0.3f;
constexpr float kLengthFarSide = 0.34f;
constexpr float kDownWearLengthFarSide = 0.45f;
// The switch into the length measurement lasts this long; the handle is live again 0.2 s before its end.
constexpr float kLengthSwitch = 1.0f;
// Counted from the wrist note, so the verdict label moves one second after the length measurement
// has opened.
constexpr float kLabelMoveDelay = 2.0f;
constexpr int kLevelWithHints = 2;
constexpr std::string_view kPerfectShout = "PERFECT";

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The object that carries the main camera; the camera moves of this stage are tweens on it.
platform::GameObject& Rig() {
    return MainCamera::Require().GetGameObject();
}

// A negative index turns into a huge one here, so the checked at() of the vectors throws instead
// of reading outside them.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

} // namespace

void MeasureHand::Start() {
    // The edge is taken off here and once more in PointerBand, so the right margin is twice the
    // left one. On a screen 1080 pixels wide maxMeasure is 1060 and the pointer is followed
    // strictly between 20 and 1040.
    maxMeasure = static_cast<float>(platform::Screen::Width()) - kEdge;
    minMeasure = 0.0f;
    // CheckVerdict only ever writes true, so the flag has to be cleared before the first verdict.
    GameKeys::kIsTight.Write(platform::KeyValueStore::Main(), false);
    measureCounter = 0;
    platform::DelayedCall::After(*this, kSettleDelay, [this] { SettleCamera(); });
}

MeasureHand::Band MeasureHand::PointerBand() const {
    return {minMeasure + kEdge, maxMeasure - kEdge};
}

bool MeasureHand::IsPerfectVerdict(std::string_view verdict) {
    return verdict == kPerfect || verdict == kPerfectShout;
}

// Books GoLive and moves the camera in the same second. The height bounds set here serve the
// length measurement; SwitchToLength replaces them for a lower-body outfit.
void MeasureHand::SettleCamera() {
    platform::DelayedCall::After(*this, kGoLiveDelay, [this] { GoLive(); });
    Tween::MoveZ(Rig(), 8.0f, 1.0f).Ease(Ease::OutExpo);
    minY = 2.85f;
    maxY = 2.45f;
}

void MeasureHand::GoLive() {
    Extentions::Show(*spiralNote);
    isSetting = true;
    tutorialHand->SetActive(true);
    Extentions::Show(*measureHelper);
    Tween::LocalMoveX(*tutorialHand, 35.0f, 1.5f).Ease(Ease::OutExpo).Loop(platform::LoopType::Restart);
    // Shown by a direct call, since OnTriggerEnter and OnTriggerExit ignore events until
    // showFitting is set below. A note tapped before any zone is reached is therefore judged on
    // this first verdict.
    ChangeFittingText(breathText.at(0), false);
    TweenExpression(RaisedExpression(), kExpressionTime);
    showFitting = true;
}

float MeasureHand::RaisedExpression() const {
    return GameManager::isDownWear ? kDownWearExpression : kExpression;
}

// Turns the pointer into a world point at the depth of the last press. Needs a main camera, which
// both pointer handlers check first, and a screenPoint that is already up to date.
glm::vec3 MeasureHand::PointerWorld() const {
    const glm::vec3 pointer = platform::Input::Main().MousePosition();
    return platform::Camera::Main()->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

void MeasureHand::OnPointerDown(const platform::PointerEvent& event) {
    (void)event;
    if (!isSetting || measureCounter > kLastMeasurement || platform::Camera::Main() == nullptr) {
        return;
    }
    // screenPoint must be set before PointerWorld is called, because its z is the depth used
    // there. With the handle at x 1.0 and the pressed point at 0.9 the offset is 0.1, so a drag to
    // 1.2 puts the handle at 1.3.
    const glm::vec3 handle = GetTransform().Position();
    screenPoint = platform::Camera::Main()->WorldToScreenPoint(handle);
    offset = handle - PointerWorld();
    // The panels open on the first press of the breadth and of the wrist; CloseSpeech clears the
    // flag for the next one. The length opens no panels.
    if (!isDialougueShow && measureCounter <= kWrist) {
        isDialougueShow = true;
        Extentions::Show(*dialoguePanel);
        Tween::ScaleTo(*dialoguePanel, glm::vec3(1.0f), kPanelTime);
        Extentions::Show(*measurePanel);
        Tween::ScaleTo(*measurePanel, glm::vec3(1.0f), kPanelTime);
    }
    // The measurement is taken now: a note tapped before the next tick must not show the following one.
    const int measurement = measureCounter;
    platform::DelayedCall::After(*this, 0.0f, [this, measurement] { ShowNote(measurement); });
    tutorialHand->SetActive(false);
}

void MeasureHand::ShowNote(int measurement) {
    Extentions::Show(*sizeText.at(At(measurement)));
    platform::Button& note = *noteSize.at(At(measurement));
    Extentions::Show(note);
    note.GetTransform().SetLocalScale(glm::vec3(1.0f));
    Tween::ScaleTo(note.GetGameObject(), glm::vec3(1.0f), kPanelTime);
    if (GameKeys::kLevelCounter.Read(platform::KeyValueStore::Main()) != kLevelWithHints) {
        return;
    }
    platform::GameObject& icon = *touchIcons.at(At(measurement));
    // Every press shows the note again; one pulse per hint, or stacked pulses would fight over its scale.
    if (icon.ActiveSelf()) {
        return;
    }
    icon.SetActive(true);
    Tween::ScaleTo(icon, glm::vec3(1.3f), 0.3f).Loop(platform::LoopType::PingPong);
}

// Moves the handle along one axis, world x for breadth and wrist and world y for the length. A
// value outside the band is dropped, not clamped, so the handle stays at its last accepted place
// until the pointer comes back.
void MeasureHand::OnDrag(const platform::PointerEvent& event) {
    (void)event;
    if (!isSetting || measureCounter > kLastMeasurement || platform::Camera::Main() == nullptr) {
        return;
    }
    const glm::vec3 world = PointerWorld();
    platform::Transform& handle = GetTransform();
    if (!isLength) {
        const float pointerX = platform::Input::Main().MousePosition().x;
        // The band is checked against the raw pointer in pixels, not against the handle, and the
        // reading below is taken from the same pixel value.
        if (!PointerBand().Contains(pointerX)) {
            return;
        }
        glm::vec3 position = handle.Position();
        position.x = world.x + offset.x;
        handle.SetPosition(position);
        ShowReading(*measureText, InchReading::Across(pointerX, maxMeasure, measureOffset));
        return;
    }
    const float y = world.y + offset.y;
    // Here the handle's own height is checked, with the press offset included, unlike the pointer
    // check above.
    if (!HeightBand().Contains(y)) {
        return;
    }
    glm::vec3 position = handle.Position();
    position.y = y;
    handle.SetPosition(position);
    // The reading uses the local x left by the move just made, so it must come after SetPosition.
    ShowReading(*lengthFittingText, InchReading::Along(handle.LocalPosition().x));
}

// Writes the reading to the given label and to the open measurement's size label. Needs
// measureCounter to be at most kLastMeasurement, which OnDrag checks, or at() throws.
void MeasureHand::ShowReading(platform::Text& label, float reading) {
    const std::string shown = InchReading::Text(reading);
    platform::Text& size = *sizeText.at(At(measureCounter));
    // Punches only when the text changes, not on every drag event. Scale and running tweens are
    // reset first, so each punch starts from full size.
    if (shown != label.text) {
        platform::GameObject& sizeObject = size.GetGameObject();
        sizeObject.GetTransform().SetLocalScale(glm::vec3(1.0f));
        Tween::StopAll(sizeObject);
        Tween::PunchScale(sizeObject, glm::vec3(1.2f), 0.3f);
    }
    label.text = shown;
    size.text = shown;
}

void MeasureHand::OnTriggerEnter(platform::Collider& other) {
    if (!showFitting || !other.GetGameObject().CompareTag(kPerfect)) {
        return;
    }
    dialogueText->text = breathDialogue.at(1);
    TweenExpression(0.0f, kExpressionTime);
    ChangeFittingText(std::string(kPerfect), true);
}

void MeasureHand::OnTriggerExit(platform::Collider& other) {
    if (!showFitting || !other.GetGameObject().CompareTag(kPerfect)) {
        return;
    }
    const float x = GetTransform().LocalPosition().x;
    if (measureCounter <= kWrist) {
        const bool lowSide = x < kLowSide;
        dialogueText->text = breathDialogue.at(lowSide ? 0 : 2);
        ChangeFittingText(breathText.at(lowSide ? 0 : 1), false);
        TweenExpression(RaisedExpression(), kExpressionTime);
        return;
    }
    // For the length the high side comes first. An x of 0.4 is past 0.34 and gives verdict 0 for
    // most outfits, but for a lower-body outfit it is short of 0.45 and gives verdict 1.
    const bool farSide = x > (GameManager::isDownWear ? kDownWearLengthFarSide : kLengthFarSide);
    dialogueText->text = breathDialogue.at(farSide ? 0 : 2);
    // The length measurement raises her face the same way for every outfit.
    TweenExpression(kExpression, kExpressionTime);
    ChangeFittingText(lengthText.at(farSide ? 0 : 1), false);
}

void MeasureHand::ResetBlend(float value) {
    sm->SetBlendShapeWeight(0, value);
}

// Starts from the weight the mesh has now, so an expression cut off halfway carries on from there
// without a jump.
void MeasureHand::TweenExpression(float weight, float duration) {
    expression_.Kill();
    expression_ = Tween::Value(GetGameObject(), sm->GetBlendShapeWeight(0), weight, duration,
                               [this](float value) { ResetBlend(value); });
}

// The index only picks which note to hide and which done mark to show; which closing step runs
// depends on measureCounter.
void MeasureHand::OnNoteSize(int index) {
    // Nothing is left to measure once the third note is in; a stray call must not close anything again.
    if (measureCounter > kLastMeasurement) {
        return;
    }
    Extentions::Hide(*noteSize.at(At(index)));
    Extentions::Show(*done.at(At(index)));
    const int closing = measureCounter;
    // Verdicts are frozen before anything moves, so colliders crossed on the way to the next
    // measurement cannot change the text about to be judged. The counter goes up before the
    // closing step, and the delayed calls compare against the new value.
    showFitting = false;
    measureCounter = closing + 1;
    switch (closing) {
    case kBreadth:
        CloseBreadth();
        break;
    case kWrist:
        CloseWrist();
        break;
    default:
        CloseLength();
        break;
    }
}

void MeasureHand::CloseBreadth() {
    platform::GameObject& handle = GetGameObject();
    Tween::MoveX(handle, staticHand->GetTransform().Position().x - 0.2f, 0.5f);
    Tween::MoveY(handle, wristPos->GetTransform().Position().y, 0.5f);
    Tween::MoveY(*staticHand, wristPos->GetTransform().Position().y, 0.5f);
    if (GameManager::isDownWear) {
        Tween::MoveZ(Rig(), 7.5f, 1.0f).Ease(Ease::OutExpo);
        Tween::MoveY(Rig(), 3.0f, 1.0f).Ease(Ease::OutExpo);
    } else {
        platform::GameObject& wrist = wristCollider->GetGameObject();
        // The bunch colliders take the place and size of the wrist collider in 0.5 s, well before
        // verdicts open again at 1 s.
        for (const auto& collider : bunchCollider) {
            platform::GameObject& bunch = collider->GetGameObject();
            Tween::MoveTo(bunch, wrist.GetTransform().Position(), 0.5f);
            Tween::ScaleTo(bunch, wrist.GetTransform().LocalScale(), 0.5f);
        }
        Tween::MoveZ(Rig(), 7.9f, 1.0f).Ease(Ease::OutExpo);
        Tween::MoveY(Rig(), 3.05f, 1.0f).Ease(Ease::OutExpo);
    }
    Tween::RotateTo(Rig(), {8.0f, 0.0f, 0.0f}, 1.0f).Only(platform::Axis::X).Ease(Ease::OutExpo);
    // From here the readings across the screen are taken with the wrist's offset.
    measureOffset = wristMeasure;
    platform::DelayedCall::After(*this, 1.0f, [this] {
        // A wrist note tapped within the second has closed the wrist too; its own opening follows.
        if (measureCounter != 1) {
            return;
        }
        showFitting = true;
        // An empty label lets the wrist show the same verdict the breadth ended on, which
        // ChangeFittingText would otherwise skip as unchanged. Until a zone is entered or left it
        // also counts as not perfect.
        fittingText->text.clear();
    });
    // Judges the breadth verdict at once, while the label still holds it; the clearing above runs
    // a second later.
    CloseSpeech();
}

void MeasureHand::CloseWrist() {
    Extentions::Hide(*measureHelper);
    if (GameManager::isDownWear) {
        Tween::MoveY(Rig(), 2.6f, 1.0f).Ease(Ease::OutExpo);
        Tween::MoveZ(Rig(), 7.4f, 1.0f).Ease(Ease::OutExpo);
    } else {
        const glm::vec3 pose = GameManager::Require().CamPos.at(1)->Position();
        Tween::MoveTo(Rig(), pose, 1.0f).Ease(Ease::OutExpo);
    }
    Tween::RotateTo(Rig(), {20.0f, 0.0f, 0.0f}, 1.0f).Ease(Ease::OutExpo);
    // Reverses the field itself, not a copy, so the order stays reversed afterwards. The counter
    // in OnNoteSize lets this step run once per stage.
    std::reverse(waypoints.begin(), waypoints.end());
    // Drags are ignored while the tween carries the handle along the path; SwitchToLength allows
    // them again.
    isSetting = false;
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size());
    for (const auto& waypoint : waypoints) {
        points.push_back(waypoint->Position());
    }
    Tween::MovePath(GetGameObject(), std::move(points), 1.0f);
    // Times from the tap on the wrist note: at 0.8 s dragging switches to height, at 1.0 s
    // verdicts open, at 1.8 s the parent finishes its turn, and at 2.0 s the label changes canvas.
    platform::DelayedCall::After(*this, kLengthSwitch - 0.2f, [this] { SwitchToLength(); });
    platform::DelayedCall::After(*this, kLengthSwitch, [this] { OpenLength(); });
    platform::DelayedCall::After(*this, kLabelMoveDelay, [this] { MoveLabelToLength(); });
    CloseSpeech();
}

void MeasureHand::CloseLength() {
    // The running tween has to go first, or its next step would overwrite the weight of 0.
    expression_.Kill();
    sm->SetBlendShapeWeight(0, 0.0f);
    if (!GameManager::isDownWear) {
        sm->SetBlendShapeWeight(1, 1.0f);
    }
    // Calls the verdict check directly instead of CloseSpeech, as the length has no panels to
    // close. With measureCounter now at 3, further presses, drags and notes return early.
    CheckVerdict();
    Extentions::Hide(noteSize);
    Tween::MoveTo(*spiralNote, spiralDest->Position(), 0.7f).Ease(Ease::InBack);
    MainCamera::Require().PlayConfetti(1.0f);
    Extentions::Hide(*measureHelper);
}

// Shared end of breadth and wrist. The panels are left at scale 0 so that the next press can grow
// them from nothing, and the verdict is judged last.
void MeasureHand::CloseSpeech() {
    isDialougueShow = false;
    Extentions::Hide(*measurePanel);
    measurePanel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    Extentions::Hide(*dialoguePanel);
    dialoguePanel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    CheckVerdict();
}

void MeasureHand::SwitchToLength() {
    isLength = true;
    platform::Transform& parent = handParent->GetTransform();
    // Only y and z are turned; the parent keeps the x angle it has at this moment.
    const float keptX = parent.LocalEulerAngles().x;
    Tween::LocalRotateTo(*handParent, {keptX, 90.0f, -90.0f}, kLengthSwitch);
    const bool ownPose = GameManager::isDownWear && downWearLengthPos;
    const platform::GameObject& pose = ownPose ? *downWearLengthPos : *lengthPos;
    Tween::MoveTo(*handParent, pose.GetTransform().Position(), kLengthSwitch);
    // The delay lets the parent finish its own move first; the handle then eases to local z 0 in
    // 0.2 s.
    Tween::LocalMoveZ(GetGameObject(), 0.0f, 0.2f).Delay(kLengthSwitch);
    isSetting = true;
    if (GameManager::isDownWear) {
        // A lower band for lower-body outfits: heights strictly between 1.75 and 2.23 are
        // accepted, in place of 2.45 to 2.85.
        minY = 2.23f;
        maxY = 1.75f;
    }
}

void MeasureHand::OpenLength() {
    // A length note tapped before the opening has ended the stage: no verdict may change after it.
    if (measureCounter != kLastMeasurement) {
        return;
    }
    TweenExpression(0.0f, 0.5f);
    Extentions::Show(*perfectTrigger);
    showFitting = true;
    fittingText->text.clear();
}

void MeasureHand::MoveLabelToLength() {
    Extentions::Show(*lengthCanvas);
    platform::Transform& label = fittingText->GetTransform();
    const platform::Transform& place = lengthFittingText->GetTransform();
    // The parent is set first because the local scale copied below counts relative to it.
    label.SetParent(&lengthCanvas->GetTransform());
    label.SetPosition(place.Position());
    label.SetRotation(place.Rotation());
    label.SetLocalScale(place.LocalScale());
}

// The comparison is exact, so an empty label is not perfect either. Nothing here sets the flag
// back to false, so one imperfect verdict out of three marks the whole stage as tight.
void MeasureHand::CheckVerdict() {
    if (IsPerfectVerdict(fittingText->text)) {
        happy->Play();
        return;
    }
    angry->Play();
    GameKeys::kIsTight.Write(platform::KeyValueStore::Main(), true);
}

void MeasureHand::ChangeFittingText(std::string text, bool isPerfect) {
    platform::Text& label = *fittingText;
    // The same verdict again leaves the running animation alone, so going back and forth over one
    // edge does not restart it.
    if (label.text == text) {
        return;
    }
    platform::GameObject& labelObject = label.GetGameObject();
    platform::Transform& placement = labelObject.GetTransform();
    // Stops the last verdict's float and fade, which would otherwise go on moving and fading the
    // new text.
    Tween::StopAll(labelObject);
    label.text = std::move(text);
    // False until the first verdict has been shown, so that one keeps the position, tilt and scale
    // the label already has. Later ones start at scale 0, with a random tilt, just above the
    // reading in use.
    if (isFirstFitting) {
        placement.SetLocalScale(glm::vec3(0.0f));
        const int tilt = platform::Random::Range(-15, 15);
        placement.SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(tilt)});
        const platform::Text& above = measureCounter < kLength ? *measureText : *lengthFittingText;
        placement.SetPosition(above.GetTransform().Position() + 0.1f * kUp);
    }
    const platform::Color colour = fittingTextColors.at(isPerfect ? 0 : 1);
    label.color = colour;
    isFirstFitting = true;
    Tween::ScaleTo(labelObject, glm::vec3(1.25f), 0.2f);
    Tween::ScaleTo(labelObject, glm::vec3(1.0f), 0.2f).Delay(0.2f).Ease(Ease::OutBack);
    // The target height is worked out now, not when the delay ends: a placed verdict starts 0.1
    // above the reading and finishes 0.35 above it. The fade below starts at 1.35 s and lasts 0.65
    // s, so both end at 2 s.
    Tween::MoveY(labelObject, placement.Position().y + 0.25f, 1.0f).Delay(1.0f);
    platform::Color faded = colour;
    faded.a = 0.0f;
    Tween::Value(labelObject, colour, faded, 0.65f, [this](platform::Color value) {
        UpdateFittingTextColor(value);
    }).Delay(1.35f);
}

void MeasureHand::UpdateFittingTextColor(platform::Color value) {
    fittingText->color = value;
}

// Walks the waypoints in their present order, which is the reverse one once CloseWrist has run.
// Dragging is allowed only when the path has been completed.
void MeasureHand::AnimateHand() {
    constexpr float kEntrance = 2.559865f;
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size());
    for (const auto& waypoint : waypoints) {
        points.push_back(waypoint->Position());
    }
    Tween::MovePath(GetGameObject(), std::move(points), kEntrance);
    Tween::RotateBy(GetGameObject(), {0.0f, -1.0f, 0.0f}, kEntrance, platform::Space::Self);
    platform::DelayedCall::After(*this, kEntrance, [this] {
        isSetting = true;
        tutorialHand->SetActive(true);
        Tween::LocalMoveX(*tutorialHand, 35.0f, 1.5f)
            .Ease(Ease::OutExpo)
            .Delay(0.5f)
            .Loop(platform::LoopType::Restart);
    });
}

// The names are given as separate strings, so renaming a member in C++ does not change the name it
// is registered under. expression_ is left out because it only holds the tween under way.
void MeasureHand::Describe(platform::TypeBuilder<MeasureHand>& type) {
    type.Field<&MeasureHand::minMeasure>("minMeasure")
        .Field<&MeasureHand::maxMeasure>("maxMeasure")
        .Field<&MeasureHand::screenPoint>("screenPoint")
        .Field<&MeasureHand::offset>("offset")
        .Field<&MeasureHand::measureText>("measureText")
        .Field<&MeasureHand::measurePanel>("measurePanel")
        .Field<&MeasureHand::measureOffset>("measureOffset")
        .Field<&MeasureHand::wristMeasure>("wristMeasure")
        .Field<&MeasureHand::handParent>("handParent")
        .Field<&MeasureHand::waypoints>("waypoints")
        .Field<&MeasureHand::tapeRope>("tapeRope")
        .Field<&MeasureHand::isSetting>("isSetting")
        .Field<&MeasureHand::sm>("sm")
        .Field<&MeasureHand::dialogueText>("dialogueText")
        .Field<&MeasureHand::dialoguePanel>("dialoguePanel")
        .Field<&MeasureHand::isDialougueShow>("isDialougueShow")
        .Field<&MeasureHand::wristPos>("wristPos")
        .Field<&MeasureHand::lengthPos>("lengthPos")
        .Field<&MeasureHand::downWearLengthPos>("downWearLengthPos")
        .Field<&MeasureHand::staticHand>("staticHand")
        .Field<&MeasureHand::bunchCollider>("bunchCollider")
        .Field<&MeasureHand::wristCollider>("wristCollider")
        .Field<&MeasureHand::noteSize>("noteSize")
        .Field<&MeasureHand::touchIcons>("touchIcons")
        .Field<&MeasureHand::done>("done")
        .Field<&MeasureHand::sizeText>("sizeText")
        .Field<&MeasureHand::fittingText>("fittingText")
        .Field<&MeasureHand::minY>("minY")
        .Field<&MeasureHand::maxY>("maxY")
        .Field<&MeasureHand::fittingTextColors>("fittingTextColors")
        .Field<&MeasureHand::spiralNote>("spiralNote")
        .Field<&MeasureHand::spiralDest>("spiralDest")
        .Field<&MeasureHand::happy>("happy")
        .Field<&MeasureHand::angry>("angry")
        .Field<&MeasureHand::tutorialHand>("tutorialHand")
        .Field<&MeasureHand::measureCounter>("measureCounter")
        .Field<&MeasureHand::isLength>("isLength")
        .Field<&MeasureHand::measureHelper>("measureHelper")
        .Field<&MeasureHand::isFirstFitting>("isFirstFitting")
        .Field<&MeasureHand::breathText>("breathText")
        .Field<&MeasureHand::lengthText>("lengthText")
        .Field<&MeasureHand::breathDialogue>("breathDialogue")
        .Field<&MeasureHand::perfectTrigger>("perfectTrigger")
        .Field<&MeasureHand::lengthCanvas>("lengthCanvas")
        .Field<&MeasureHand::lengthFittingText>("lengthFittingText")
        .Field<&MeasureHand::showFitting>("showFitting")
        .Method<&MeasureHand::OnNoteSize>("OnNoteSize")
        .Method<&MeasureHand::ResetBlend>("ResetBlend")
        .Method<&MeasureHand::AnimateHand>("AnimateHand");
}
