// MeasureHand: the measuring tape's handle, dragged across the customer three times (breadth, wrist,
// length), with its readings, the fitting verdicts and the size notes that close each measurement.
//
// The hand mover enables it when the measuring hand reaches the customer. The camera settles, the tape
// becomes live and the handle follows the pointer across the screen (breadth and wrist) or up and down
// (length), writing the reading in inches on the measure label and the measurement's size label.
// Perfect zones turn the verdict label to "Perfect" and relax the customer's face; leaving one shows the
// verdict of the side left on. Tapping a size note judges the verdict on the label (anything but
// "Perfect" stores "IsTight"), moves hands, colliders and camera on to the next measurement, and after
// the third note ends the stage with confetti.
#pragma once

#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

class MeasureHand : public platform::Component {
public:
    // The measurements in the order they are taken; measureCounter passes the last once all are noted.
    static constexpr int kBreadth = 0;
    static constexpr int kWrist = 1;
    static constexpr int kLength = 2;
    static constexpr int kLastMeasurement = kLength;
    // The tag of the perfect zones, and the verdict they show.
    static constexpr std::string_view kPerfect = "Perfect";

    // A range of values whose two ends are refused.
    struct Band {
        float low = 0.0f;
        float high = 0.0f;
        bool Contains(float value) const { return low < value && value < high; }
    };

    // Pointer range across the screen, in pixels; the right edge is taken at start-up.
    float minMeasure = 0.0f;
    float maxMeasure = 0.0f;
    // The handle on screen at the last press; its depth turns pointer positions into world points.
    glm::vec3 screenPoint{0.0f};
    // Handle minus the pressed world point, so the handle does not jump to the finger.
    glm::vec3 offset{0.0f};
    platform::Handle<platform::Text> measureText;
    platform::Handle<platform::GameObject> measurePanel;
    // Inches taken off the breadth and wrist readings; becomes wristMeasure when the breadth closes.
    float measureOffset = 0.0f;
    float wristMeasure = 0.0f;
    platform::Handle<platform::GameObject> handParent;
    // The path from the wrist to the length start, walked backwards.
    std::vector<platform::Handle<platform::Transform>> waypoints;
    // The drawn tape; its TapeRope lays it out to the handle and scales its marks every frame.
    platform::Handle<platform::LineRenderer> tapeRope;
    bool isSetting = false;
    // The customer: blend shape 0 is her expression, blend shape 1 is set once at the end.
    platform::Handle<platform::SkinnedMesh> sm;
    platform::Handle<platform::Text> dialogueText;
    platform::Handle<platform::GameObject> dialoguePanel;
    bool isDialougueShow = false;
    platform::Handle<platform::GameObject> wristPos;
    platform::Handle<platform::GameObject> lengthPos;
    // Where the tape turns for the length of a lower-body outfit, whose hem lies far below a dress's;
    // unset, such outfits use lengthPos too.
    platform::Handle<platform::GameObject> downWearLengthPos;
    platform::Handle<platform::GameObject> staticHand;
    std::vector<platform::Handle<platform::Collider>> bunchCollider;
    platform::Handle<platform::Collider> wristCollider;
    // Note k is expected to call OnNoteSize(k).
    std::vector<platform::Handle<platform::Button>> noteSize;
    std::vector<platform::Handle<platform::GameObject>> touchIcons;
    std::vector<platform::Handle<platform::GameObject>> done;
    std::vector<platform::Handle<platform::Text>> sizeText;
    platform::Handle<platform::Text> fittingText;
    // Height bounds of the length measurement: maxY is the lower one, minY the upper one.
    float minY = 0.0f;
    float maxY = 0.0f;
    // Element 0 for "Perfect", element 1 for every other verdict.
    std::vector<platform::Color> fittingTextColors;
    platform::Handle<platform::GameObject> spiralNote;
    platform::Handle<platform::Transform> spiralDest;
    platform::Handle<platform::ParticleEffect> happy;
    platform::Handle<platform::ParticleEffect> angry;
    platform::Handle<platform::GameObject> tutorialHand;
    // 0, 1, 2: the open measurement; 3: all closed.
    int measureCounter = 0;
    bool isLength = false;
    platform::Handle<platform::GameObject> measureHelper;
    bool isFirstFitting = false;
    // Breadth and wrist verdicts off the perfect zone: the low side, the other side.
    std::vector<std::string> breathText;
    // Length verdicts off the perfect zone: the far side, the other side.
    std::vector<std::string> lengthText;
    // Her lines: with verdict 0, on a perfect zone, with verdict 1.
    std::vector<std::string> breathDialogue;
    platform::Handle<platform::GameObject> perfectTrigger;
    platform::Handle<platform::GameObject> lengthCanvas;
    platform::Handle<platform::Text> lengthFittingText;
    // Perfect-zone events change the verdict only while this is true.
    bool showFitting = false;

    // The pointer x, in pixels, that the handle follows across the screen (breadth and wrist).
    Band PointerBand() const;
    // The heights, in world y, that the handle takes for the length (maxY is the lower bound).
    Band HeightBand() const { return {maxY, minY}; }
    // Whether a verdict is a perfect one: "Perfect" from a zone, or the shouted "PERFECT".
    static bool IsPerfectVerdict(std::string_view verdict);

    // The size note of measurement `index`: judges the verdict and moves on.
    void OnNoteSize(int index);
    // Shows a verdict on the label: pops in, floats up from 1 s and fades out by 2 s.
    void ChangeFittingText(std::string text, bool isPerfect);
    void UpdateFittingTextColor(platform::Color value);
    // Blend shape 0 (the expression) of the customer.
    void ResetBlend(float value);
    // An entrance along the waypoints with a turn; the stage itself does not use it.
    void AnimateHand();

    static void Describe(platform::TypeBuilder<MeasureHand>& type);

protected:
    void Start() override;
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void SettleCamera();
    void GoLive();
    void ShowNote(int measurement);
    void ShowReading(platform::Text& label, float reading);
    void CloseBreadth();
    void CloseWrist();
    void CloseLength();
    void CloseSpeech();
    void SwitchToLength();
    void OpenLength();
    void MoveLabelToLength();
    void CheckVerdict();
    // Eases the expression to `weight`; a newer expression replaces one still under way.
    void TweenExpression(float weight, float duration);
    float RaisedExpression() const;
    glm::vec3 PointerWorld() const;

    platform::Tween expression_;
};
