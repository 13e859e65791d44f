// Animator: plays an object's clips through a small state machine per layer, driven by parameters.
//
// - The engine advances every live animator in one pass after Update, in creation order (Engine.cpp),
//   so a parameter set in any component's Update counts in that same frame.
// - Time: each frame advances by the frame's game time x `speed` x the state's speed, so a time scale
//   of 0 or a speed of 0 freezes the animator: no time passes, no transition is taken, no event fires,
//   and the pose holds. Parameters set meanwhile count once it runs again.
// - Each running frame, per layer: first one transition may be taken (those from "any" first, then those
//   of the current state, in list order; the triggers a taken transition tests are consumed), then the
//   state plays on. A transition switches at once (no cross-fade) and its target starts from its start.
//   A trigger stays set until a transition consumes it or ResetTrigger clears it.
// - Pose: the properties that the clips animate belong to the animator; everything else is left alone.
//   Each posed frame starts from their rest values (as they were before the animator first posed them),
//   layer 0's clip sets what it animates, and every higher layer with a weight above 0 lies over that by
//   its weight: positions, scales and blend-shape weights mix linearly, rotations by normalised linear
//   interpolation. So a property that only a half-weighted layer animates sits half-way from its rest
//   value, and one that the current states do not animate returns to rest, as with a classic engine's
//   written defaults. A looping clip wraps; a non-looping one holds its last pose.
// - Events: those whose time the step reaches fire after the pose is set, layer by layer and in time
//   order, on every component of this object that registered the method (an event exactly at the start
//   of a state fires when it starts). A looping clip fires its events on every loop; a non-looping one
//   fires them once. Layers above 0 fire events only while their weight is above 0.
// - Names that do not exist (parameters, states, layers, clips, paths) log a warning once each and are
//   otherwise ignored, as a classic engine does; reading an unknown parameter gives the type's zero.
// - The controller and clips are read when the animator first runs or is first asked; later changes to
//   those fields take effect at Rebind().
//
//   {"type": "Animator", "fields": {
//     "controller": {
//       "parameters": [{"name": "Walk", "type": "Bool"}],
//       "layers": [{"name": "Base",
//                   "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walking", "clip": "Walk"}],
//                   "transitions": [
//                     {"from": "Idle", "to": "Walking", "conditions": [{"mode": "If", "parameter": "Walk"}]},
//                     {"from": "Walking", "to": "Idle",
//                      "conditions": [{"mode": "IfNot", "parameter": "Walk"}]}]}]},
//     "clips": [
//       {"name": "Idle", "length": 1, "loop": true},
//       {"name": "Walk", "length": 1, "loop": true, "tracks": [{"property": "LocalPosition",
//        "keyframes": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 1]}]}]}]}}
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentPass.h"
#include "platform/data/TypeBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
public:
    AnimatorController controller;
    // The clips the controller's states name.
    std::vector<AnimationClip> clips;
    // Playback speed; 0 stops the animator. Negative speeds count as 0.
    float speed = 1.0f;

    Animator() = default;
    // A copy takes the designer's data and starts afresh: default parameters, first states.
    Animator(const Animator& other);

    static void Describe(TypeBuilder<Animator>& type);

    void SetBool(std::string_view name, bool value);
    // A trigger reads as true while it is set.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int LayerCount() const;
    // Clamped to 0..1. The base layer always counts 1: setting it does nothing.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Jumps to the start of `state` (or `normalizedTime` into it), even when it is the current one. A
    // layer of -1 means the first layer that has such a state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // The current state's name; empty when the layer does not exist or has no states.
    std::string CurrentStateName(int layer = 0) const;
    // How far the current state has played: 1 is the end of its clip's first run, 2.5 half-way through
    // the third loop.
    float NormalizedTime(int layer = 0) const;

    // Forgets the run-time state and reads the controller and clips again.
    void Rebind();

    // Engine side: one frame of every live animator of `scene`, events included.
    static void AdvanceAll(Scene& scene);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        std::string name;
        AnimatorController::ParameterType type;
        // Bools and triggers as 0 or 1; ints exactly.
        double value;
    };
    struct LayerRun {
        int state = -1;
        // Index into Runtime::clips per state of the layer; -1 for none.
        std::vector<int> stateClips;
        float weight = 0.0f;
        // Seconds of the state's clip played since the state was entered.
        double elapsed = 0.0;
        // Nothing has played since the state was entered, so an event at its start is still due.
        bool atStart = true;
    };
    // One property that some clip animates (named by the first track seen for it), and its value.
    struct Channel {
        const AnimationClip::Track* track;
        glm::vec3 value{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // What the animator plays: a copy of the designer's data, so edits to the fields can not pull the
    // ground from under a running state machine.
    struct Runtime {
        AnimatorController controller;
        std::vector<AnimationClip> clips;
        std::vector<ParameterValue> parameters;
        std::vector<LayerRun> layers;
        // Every animated property as it was before the animator first posed it.
        std::vector<Channel> rest;
        bool restTaken = false;
        bool poseDirty = true;
    };

    void AdvanceFrame();
    // Built on first use, which may be a getter's.
    Runtime& Run() const;
    Runtime BuildRuntime() const;
    // The parameter called `name` if it is one of `types`; warns (once) and gives nullptr otherwise.
    ParameterValue* FindParameter(std::string_view name,
                                  std::initializer_list<AnimatorController::ParameterType> types,
                                  const char* wanted) const;
    bool ValidLayer(int layer) const;
    void Enter(LayerRun& run, int state, double elapsed);
    void TakeTransition(std::size_t layer);
    bool Holds(const AnimatorController::Transition& transition, const LayerRun& run) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    void Advance(std::size_t layer, double step, std::vector<AnimationClip::Event>& reached);
    double NormalizedTime(const LayerRun& run) const;
    const AnimationClip* CurrentClip(const LayerRun& run) const;
    void TakeRest();
    void ApplyPose();
    void FireEvents(const std::vector<AnimationClip::Event>& events);
    void WarnOnce(const std::string& message) const;

    mutable std::optional<Runtime> runtime_;
    mutable std::set<std::string> warned_;
};

} // namespace platform
