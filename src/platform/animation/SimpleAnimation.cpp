/*
 * Plays one clip on the component's object, with a private copy of the clip and a clock in game
 * seconds. Play takes the copy and resets the clock; OnEnable joins the scene's pass, and
 * AdvanceAll then steps the joined components. A step collects the events it crosses, moves the
 * clock, poses the object, decides whether the clip has ended and only then fires the events.
 */
#include "platform/animation/SimpleAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

// The run state is not copied, warned_ included, so a copy logs its own warnings.
SimpleAnimation::SimpleAnimation(const SimpleAnimation& other)
    : Component(other), clip(other.clip), playAutomatically(other.playAutomatically) {}

void SimpleAnimation::Describe(TypeBuilder<SimpleAnimation>& type) {
    type.Field<&SimpleAnimation::clip>("clip").Field<&SimpleAnimation::playAutomatically>(
        "playAutomatically");
}

void SimpleAnimation::Play() {
    playingClip_ = clip;
    // Sorts the copy only; the designer's `clip` keeps its order.
    playingClip_.SortByTime();
    playing_ = true;
    elapsed_ = 0.0;
    atStart_ = true;
    poseDirty_ = true;
}

void SimpleAnimation::OnEnable() {
    ComponentPass<SimpleAnimation>::Of(GetGameObject().GetScene()).Join(*this);
    if (playAutomatically) {
        Play();
    }
}

void SimpleAnimation::OnDisable() {
    ComponentPass<SimpleAnimation>::Of(GetGameObject().GetScene()).Leave(*this);
}

void SimpleAnimation::AdvanceAll(Scene& scene) {
    ComponentPass<SimpleAnimation>::Of(scene).Run(
        "Advance", [](SimpleAnimation& animation) { animation.AdvanceFrame(); });
}

void SimpleAnimation::AdvanceFrame() {
    if (!playing_) {
        return;
    }
    const double step = Time::Main().DeltaTime();
    if (step <= 0.0) {
        // Paused game time: hold, but show the start pose of a Play made meanwhile.
        if (poseDirty_) {
            ApplyPose();
        }
        return;
    }
    std::vector<AnimationClip::Event> reached;
    // Needs the clock from before the step, so it comes ahead of the addition below.
    playingClip_.CollectEvents(elapsed_, elapsed_ + step, atStart_, reached);
    elapsed_ += step;
    atStart_ = false;
    ApplyPose();
    // The tolerance ends the clip even when the added steps fall a hair short of its length.
    if (!playingClip_.Loops() && elapsed_ + AnimationClip::kTimeTolerance >= playingClip_.length) {
        playing_ = false;
    }
    // Last, and from a local list, so a method that calls Play or Stop has the final word on this
    // frame's state.
    FireEvents(reached);
}

void SimpleAnimation::ApplyPose() {
    poseDirty_ = false;
    for (const AnimationClip::Track* track :
         playingClip_.Sample(GetTransform(), playingClip_.ClipTime(elapsed_))) {
        WarnOnce("clip '" + playingClip_.name + "' animates '" + track->path +
                 "', which does not exist or has no SkinnedMesh.");
    }
}

void SimpleAnimation::FireEvents(const std::vector<AnimationClip::Event>& events) {
    AnimationClip::FireAll(*this, events, [this](const std::string& message) { WarnOnce(message); });
}

void SimpleAnimation::WarnOnce(const std::string& message) {
    // insert reports true only for a message not seen before.
    if (warned_.insert(message).second) {
        Log::Warning("SimpleAnimation on " + GetGameObject().Name() + ": " + message);
    }
}

} // namespace platform
