/*
 * Plays layered state machines over a set of clips and writes the blended result to the animated
 * objects. The working state lives in a Runtime, built on first use from copies of the controller
 * and clips, and nearly every method reaches it through Run. Each frame a layer may take one
 * transition, then moves its time and gathers the events it passed; after all layers have done so,
 * the pose is blended and written, and only then do the events fire. Problems in the data are
 * reported once per message and playback goes on.
 */
#include "platform/animation/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Rotation.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <glm/common.hpp>

namespace platform {
namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;
using Property = AnimationClip::Property;

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Float:
        return "Float";
    case ParameterType::Int:
        return "Int";
    case ParameterType::Bool:
        return "Bool";
    case ParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}

// All parameter types share one double: a bool is 1 or 0, and a trigger starts unset whatever
// defaults the data holds.
double DefaultOf(const AnimatorController::Parameter& parameter) {
    switch (parameter.type) {
    case ParameterType::Float:
        return parameter.defaultFloat;
    case ParameterType::Int:
        return parameter.defaultInt;
    case ParameterType::Bool:
        return parameter.defaultBool ? 1.0 : 0.0;
    case ParameterType::Trigger:
        return 0.0;
    }
    return 0.0;
}

// Names are compared exactly and the first match wins, so a later state with the same name cannot
// be reached by name.
int StateIndex(const AnimatorController::Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Two tracks are the same channel when they drive the same property of the same path; the
// blend-shape index counts only for blend-shape tracks. The pose holds one entry per channel, and
// this test is what finds it.
bool SameProperty(const AnimationClip::Track& a, const AnimationClip::Track& b) {
    return a.path == b.path && a.property == b.property &&
           (a.property != Property::BlendShape || a.blendShape == b.blendShape);
}

} // namespace

// Copies only the authored data. The runtime stays behind because its rest pose points into the
// source's own clips; the copy builds its own when it is first used.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), clips(other.clips), speed(other.speed) {}

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field<&Animator::controller>("controller")
        .Field<&Animator::clips>("clips")
        .Field<&Animator::speed>("speed");
}

void Animator::Awake() {
    // Reads the data now, so that its faults are reported when the scene loads.
    Run();
}

// Joining here and leaving in OnDisable is what puts an animator in the scene's pass, so
// AdvanceAll reaches it only between the two.
void Animator::OnEnable() {
    ComponentPass<Animator>::Of(GetGameObject().GetScene()).Join(*this);
}

void Animator::OnDisable() {
    ComponentPass<Animator>::Of(GetGameObject().GetScene()).Leave(*this);
}

void Animator::AdvanceAll(Scene& scene) {
    ComponentPass<Animator>::Of(scene).Run("Advance", [](Animator& animator) { animator.AdvanceFrame(); });
}

// Makes edits to `controller` and `clips` take effect, since playback works on copies. Parameter
// values, current states and the rest pose are dropped, and references obtained from Run become
// invalid. Messages already given are not repeated, as `warned_` is kept.
void Animator::Rebind() {
    runtime_.reset();
    Run();
}

// Callable from const getters, so even a read can trigger the build. The reference stays valid
// until Rebind.
Animator::Runtime& Animator::Run() const {
    if (!runtime_) {
        runtime_ = BuildRuntime();
    }
    return *runtime_;
}

// Must not call Run, directly or through a helper, because `runtime_` is still empty at this point
// and the build would start over. WarnOnce is usable here since it only touches `warned_`.
Animator::Runtime Animator::BuildRuntime() const {
    Runtime run;
    run.controller = controller;
    run.clips = clips;
    for (AnimationClip& clip : run.clips) {
        // Sorts the copies, leaving the authored clips in their written order; Evaluate depends on
        // this.
        clip.SortByTime();
    }
    for (const AnimatorController::Parameter& parameter : controller.parameters) {
        run.parameters.push_back({parameter.name, parameter.type, DefaultOf(parameter)});
    }
    for (std::size_t i = 0; i < controller.layers.size(); ++i) {
        const AnimatorController::Layer& layer = controller.layers[i];
        LayerRun layerRun;
        // A layer starts in its first listed state; -1 marks a layer without states, and the other
        // methods test for it before indexing.
        layerRun.state = layer.states.empty() ? -1 : 0;
        // The base layer ignores its authored weight and always has full weight.
        layerRun.weight = i == 0 ? 1.0f : std::clamp(layer.weight, 0.0f, 1.0f);
        for (const AnimatorController::State& state : layer.states) {
            int clipIndex = -1;
            // Resolves clip names to indices once, so playback does no name search. The first clip
            // with the name wins, and a state that names no clip skips the search.
            for (std::size_t c = 0; c < run.clips.size() && !state.clip.empty(); ++c) {
                if (run.clips[c].name == state.clip) {
                    clipIndex = static_cast<int>(c);
                    break;
                }
            }
            if (clipIndex < 0 && !state.clip.empty()) {
                WarnOnce("state '" + state.name + "' names clip '" + state.clip +
                         "', which is not among its clips.");
            }
            // Pushed for every state, found or not, so `stateClips` keeps the same indices as the
            // layer's states; -1 means no clip.
            layerRun.stateClips.push_back(clipIndex);
        }
        for (const AnimatorController::Transition& transition : layer.transitions) {
            if (transition.conditions.empty() && !transition.hasExitTime) {
                WarnOnce("transition from '" + transition.from + "' to '" + transition.to +
                         "' has no conditions and no exit time; it is never taken.");
            }
        }
        run.layers.push_back(std::move(layerRun));
    }
    return run;
}

void Animator::WarnOnce(const std::string& message) const {
    // The full message text is the key, so the same fault on a different name is still reported.
    if (warned_.insert(message).second) {
        Log::Warning("Animator on " + GetGameObject().Name() + ": " + message);
    }
}

// Returns null after a warning when the name is unknown or its type is not among `types`; setters
// then do nothing and getters return their zero value. The pointer leads into the runtime's
// parameter list and must not be kept across Rebind.
Animator::ParameterValue* Animator::FindParameter(std::string_view name,
                                                  std::initializer_list<ParameterType> types,
                                                  const char* wanted) const {
    for (ParameterValue& parameter : Run().parameters) {
        if (parameter.name != name) {
            continue;
        }
        if (std::find(types.begin(), types.end(), parameter.type) == types.end()) {
            WarnOnce("parameter '" + parameter.name + "' is a " + ParameterTypeName(parameter.type) +
                     ", not a " + wanted + ".");
            return nullptr;
        }
        return &parameter;
    }
    WarnOnce("parameter '" + std::string(name) + "' does not exist.");
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = FindParameter(name, {ParameterType::Bool}, "Bool")) {
        parameter->value = value ? 1.0 : 0.0;
    }
}

// Also accepts a trigger, which reads as true while it is set and not yet used by a transition;
// SetBool accepts only a Bool.
bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* parameter =
        FindParameter(name, {ParameterType::Bool, ParameterType::Trigger}, "Bool");
    return parameter != nullptr && parameter->value != 0.0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* parameter = FindParameter(name, {ParameterType::Float}, "Float")) {
        parameter->value = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, {ParameterType::Float}, "Float");
    return parameter != nullptr ? static_cast<float>(parameter->value) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = FindParameter(name, {ParameterType::Int}, "Int")) {
        parameter->value = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, {ParameterType::Int}, "Int");
    return parameter != nullptr ? static_cast<int>(parameter->value) : 0;
}

// The trigger stays set across frames until a transition that tests it is taken or ResetTrigger
// clears it.
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* parameter = FindParameter(name, {ParameterType::Trigger}, "Trigger")) {
        parameter->value = 1.0;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* parameter = FindParameter(name, {ParameterType::Trigger}, "Trigger")) {
        parameter->value = 0.0;
    }
}

int Animator::LayerCount() const {
    return static_cast<int>(Run().layers.size());
}

bool Animator::ValidLayer(int layer) const {
    if (layer >= 0 && layer < LayerCount()) {
        return true;
    }
    WarnOnce("layer " + std::to_string(layer) + " does not exist.");
    return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is left at full weight without a warning, whereas an index that does not exist is
    // reported.
    if (!ValidLayer(layer) || layer == 0) {
        return;
    }
    Runtime& run = Run();
    run.layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    // Makes the new weight show on the next frame even when time stands still.
    run.poseDirty = true;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer) ? Run().layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

// Layer -1 searches the layers in order and enters the first one that has the state; the others
// are left as they are.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Runtime& run = Run();
    if (layer != -1 && !ValidLayer(layer)) {
        return;
    }
    for (std::size_t i = 0; i < run.layers.size(); ++i) {
        if (layer != -1 && static_cast<int>(i) != layer) {
            continue;
        }
        const int index = StateIndex(run.controller.layers[i], state);
        if (index >= 0) {
            LayerRun& layerRun = run.layers[i];
            // Enter runs first because CurrentClip reads the layer's new state to find the length.
            Enter(layerRun, index, 0.0);
            const AnimationClip* clip = CurrentClip(layerRun);
            const double length = clip != nullptr ? clip->length : 1.0;
            // Turns the fraction into seconds: 0.5 of a clip of length 3 starts at 1.5. A negative
            // fraction counts as 0. The start flag set by Enter remains, so an event exactly at
            // 1.5 fires on the next advance.
            layerRun.elapsed = std::max(0.0f, normalizedTime) * length;
            return;
        }
    }
    WarnOnce("state '" + std::string(state) + "' does not exist" +
             (layer == -1 ? std::string() : " on layer " + std::to_string(layer)) + ".");
}

std::string Animator::CurrentStateName(int layer) const {
    const Runtime& run = Run();
    // An index out of range or a layer without states gives an empty name, with no warning.
    if (layer < 0 || layer >= LayerCount() || run.layers[static_cast<std::size_t>(layer)].state < 0) {
        return {};
    }
    const auto& layerRun = run.layers[static_cast<std::size_t>(layer)];
    return run.controller.layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(layerRun.state)]
        .name;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return 0.0f;
    }
    return static_cast<float>(NormalizedTime(Run().layers[static_cast<std::size_t>(layer)]));
}

const AnimationClip* Animator::CurrentClip(const LayerRun& run) const {
    if (run.state < 0) {
        return nullptr;
    }
    const int clip = run.stateClips[static_cast<std::size_t>(run.state)];
    return clip < 0 ? nullptr : &Run().clips[static_cast<std::size_t>(clip)];
}

// Elapsed time is not wrapped, so the result goes on past 1: 2.5 is the middle of the third pass
// of a looping clip.
double Animator::NormalizedTime(const LayerRun& run) const {
    const AnimationClip* clip = CurrentClip(run);
    // A state without a clip lasts a second; a clip of no length is always at its end.
    const double length = clip != nullptr ? clip->length : 1.0;
    return length > 0.0 ? run.elapsed / length : 1.0;
}

void Animator::Enter(LayerRun& run, int state, double elapsed) {
    run.state = state;
    run.elapsed = elapsed;
    // Remembered until time first moves, so that events lying exactly on the entry moment are
    // included once.
    run.atStart = true;
    Run().poseDirty = true;
}

void Animator::AdvanceFrame() {
    Runtime& run = Run();
    // A negative `speed` counts as 0, so playback can stop but not run backwards.
    const double step = static_cast<double>(Time::Main().DeltaTime()) * std::max(speed, 0.0f);
    if (step <= 0.0) {
        // Frozen; only a jump or a weight change made while frozen shows.
        if (run.poseDirty) {
            ApplyPose();
        }
        return;
    }
    // Holds copies of the events, not pointers into the clips: a receiver may call Rebind, which
    // destroys the runtime and its clips while the list is being fired.
    std::vector<AnimationClip::Event> reached;
    for (std::size_t layer = 0; layer < run.layers.size(); ++layer) {
        // The transition comes first, so a newly entered state receives the whole step of this
        // frame, and exit times are tested against the time reached in the previous one.
        TakeTransition(layer);
        Advance(layer, step, reached);
    }
    // Receivers run after the pose is written, so they see the objects as this frame shows them.
    // `run` must not be used after FireEvents, since a receiver may have rebuilt the runtime.
    ApplyPose();
    FireEvents(reached);
}

// Takes at most one transition per call. Within each of the two rounds the authored order decides,
// so the first one that holds wins.
void Animator::TakeTransition(std::size_t layer) {
    Runtime& run = Run();
    const AnimatorController::Layer& data = run.controller.layers[layer];
    LayerRun& layerRun = run.layers[layer];
    const std::string current = CurrentStateName(static_cast<int>(layer));
    // "any" transitions first, as a classic engine checks them.
    for (const bool fromAny : {true, false}) {
        for (const AnimatorController::Transition& transition : data.transitions) {
            const bool isAny = transition.from == AnimatorController::kAnyState;
            if (isAny != fromAny || (!isAny && transition.from != current)) {
                continue;
            }
            const int target = StateIndex(data, transition.to);
            if (target < 0) {
                WarnOnce("transition from '" + transition.from + "' leads to '" + transition.to +
                         "', which is not a state of layer " + std::to_string(layer) + ".");
                continue;
            }
            // An "any" transition would otherwise restart its target every frame its conditions hold.
            if ((isAny && target == layerRun.state) || !Holds(transition, layerRun)) {
                continue;
            }
            // Only triggers named by the transition being taken are cleared; the rest stay set.
            // Parameters are shared by all layers, so a trigger used up on layer 0 is already
            // unset when layer 1 is checked in the same frame.
            for (const AnimatorController::Condition& condition : transition.conditions) {
                for (ParameterValue& parameter : run.parameters) {
                    if (parameter.name == condition.parameter && parameter.type == ParameterType::Trigger) {
                        parameter.value = 0.0;
                    }
                }
            }
            Enter(layerRun, target, 0.0);
            return;
        }
    }
}

bool Animator::Holds(const AnimatorController::Transition& transition, const LayerRun& run) const {
    // Without this test an empty condition list would count as fulfilled, and the state would be
    // left at once.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        return false;
    }
    // The exit time is a minimum, not a single moment: with 0.75 the transition is allowed from
    // three quarters of the clip onwards, including later loops. The tolerance lets a time that
    // falls just short through rounding still count.
    if (transition.hasExitTime &&
        NormalizedTime(run) + AnimationClip::kTimeTolerance < static_cast<double>(transition.exitTime)) {
        return false;
    }
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorController::Condition& condition) { return Holds(condition); });
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
    const auto& parameters = Run().parameters;
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const ParameterValue& p) { return p.name == condition.parameter; });
    // A missing parameter fails the condition in every mode, IfNot and NotEqual included.
    if (found == parameters.end()) {
        WarnOnce("a transition tests parameter '" + condition.parameter + "', which does not exist.");
        return false;
    }
    // Every type is compared as a double. Equals and NotEqual are exact, with no tolerance.
    const double value = found->value;
    const double threshold = condition.threshold;
    switch (condition.mode) {
    case ConditionMode::If:
        return value != 0.0;
    case ConditionMode::IfNot:
        return value == 0.0;
    case ConditionMode::Greater:
        return value > threshold;
    case ConditionMode::Less:
        return value < threshold;
    case ConditionMode::Equals:
        return value == threshold;
    case ConditionMode::NotEqual:
        return value != threshold;
    }
    return false;
}

void Animator::Advance(std::size_t layer, double step, std::vector<AnimationClip::Event>& reached) {
    Runtime& run = Run();
    LayerRun& layerRun = run.layers[layer];
    if (layerRun.state < 0) {
        return;
    }
    const AnimatorController::State& state =
        run.controller.layers[layer].states[static_cast<std::size_t>(layerRun.state)];
    const double delta = step * std::max(0.0f, state.speed);
    // A state that stands still keeps its start flag, so its first events wait until it really
    // moves.
    if (delta <= 0.0) {
        return;
    }
    const AnimationClip* clip = CurrentClip(layerRun);
    // An overlay layer with zero weight fires no events, but its time still advances below, so it
    // is in step when its weight is raised.
    if (clip != nullptr && (layer == 0 || layerRun.weight > 0.0f)) {
        // Must come before `elapsed` is moved, since it needs both ends of the step.
        clip->CollectEvents(layerRun.elapsed, layerRun.elapsed + delta, layerRun.atStart, reached);
    }
    layerRun.elapsed += delta;
    layerRun.atStart = false;
}

// Records the unanimated value of each channel that any clip drives, not just the clips now
// playing. It has to run before the first pose is written, or it would record animated values.
void Animator::TakeRest() {
    Runtime& run = Run();
    run.restTaken = true;
    Transform& root = GetTransform();
    for (const AnimationClip& clip : run.clips) {
        for (const AnimationClip::Track& track : clip.tracks) {
            // The first track that names a channel stands for it; later tracks on the same channel
            // add no second entry.
            const bool known = std::any_of(run.rest.begin(), run.rest.end(),
                                           [&](const Channel& c) { return SameProperty(*c.track, track); });
            if (known || track.keyframes.empty()) {
                continue;
            }
            const Transform* target = track.FindTarget(root);
            if (target == nullptr) {
                WarnOnce("clip '" + clip.name + "' animates '" + track.path + "', which does not exist.");
                continue;
            }
            // Keeps a pointer to a track inside the runtime's own clips, so those must not be
            // changed or reallocated while the rest pose exists. The rotation is stored as it is,
            // without a detour through Euler angles.
            run.rest.push_back({&track, track.Read(*target), target->LocalRotation()});
        }
    }
}

void Animator::ApplyPose() {
    Runtime& run = Run();
    run.poseDirty = false;
    if (!run.restTaken) {
        TakeRest();
    }
    // Each pose starts again from the rest values, so a channel that no current clip drives goes
    // back to rest and blending does not pile up over frames.
    std::vector<Channel> pose = run.rest;
    for (const LayerRun& layerRun : run.layers) {
        const AnimationClip* clip = CurrentClip(layerRun);
        const float weight = layerRun.weight;
        // A layer without a clip or weight leaves the result of the layers below it unchanged.
        if (clip == nullptr || weight <= 0.0f) {
            continue;
        }
        const float time = clip->ClipTime(layerRun.elapsed);
        for (const AnimationClip::Track& track : clip->tracks) {
            auto channel = std::find_if(pose.begin(), pose.end(),
                                        [&](const Channel& c) { return SameProperty(*c.track, track); });
            // Not in the rest pose: an empty track, or one whose target was missing (warned then).
            if (channel == pose.end()) {
                continue;
            }
            const glm::vec3 value = track.Evaluate(time);
            // Layers blend in order, each over the result so far. From rest 0, a base value of 10
            // at weight 1 gives 10, and a second layer's 20 at weight 0.5 then gives 15.
            channel->value = glm::mix(channel->value, value, weight);
            if (track.property == Property::LocalRotation) {
                // Layers are blended as rotations, because mixing Euler angles between two poses
                // can pass through unrelated orientations. Only this result is written for a
                // rotation channel.
                channel->rotation = Rotation::Nlerp(channel->rotation, Rotation::Euler(value), weight);
            }
        }
    }
    Transform& root = GetTransform();
    for (const Channel& channel : pose) {
        // The target is looked up again for every pose, so an object removed since the rest pose
        // was taken is skipped and no stale pointer is used.
        Transform* target = channel.track->FindTarget(root);
        if (target == nullptr) {
            continue;
        }
        if (channel.track->property == Property::LocalRotation) {
            target->SetLocalRotation(channel.rotation);
        } else if (!channel.track->Write(*target, channel.value)) {
            WarnOnce("a clip drives a blend shape of " + target->GetGameObject().Name() +
                     ", which has no SkinnedMesh.");
        }
    }
}

void Animator::FireEvents(const std::vector<AnimationClip::Event>& events) {
    // Events that reach no receiver go through WarnOnce, so a looping clip does not repeat the
    // message on each pass.
    AnimationClip::FireAll(*this, events, [this](const std::string& message) { WarnOnce(message); });
}

} // namespace platform
