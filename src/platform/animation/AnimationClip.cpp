/*
 * Reads clips from JSON, evaluates their tracks and finds the events a stretch of playback passes.
 * Keyframes and events have hand-written readers that throw FieldValueError on a wrong shape,
 * while the clip and its tracks go through their field descriptions. Evaluation and event
 * collection both rely on time order, so SortByTime has to run before either. Sample writes a clip
 * straight to the objects; a player that blends clips uses Evaluate, Read and Write on single
 * tracks instead, and passes the result of CollectEvents to FireAll.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/core/Lifecycle.h"

#include "platform/animation/SkinnedMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Rotation.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Used for messages: {"time", "value"} with " and " gives "time and value". The separator is added
// only once there is text before it.
std::string Joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string joined;
    for (const std::string& word : words) {
        joined += (joined.empty() ? "" : separator) + word;
    }
    return joined;
}

// Reads a record by hand: every key must be one of `keys`, and each of `required` must be there.
// `noun` names the record in messages ("a keyframe").
template <class ReadKey>
void ReadKeys(const nlohmann::json& value, const std::string& typeName, const std::string& noun,
              const std::vector<std::string>& keys, const std::vector<std::string>& required,
              ReadContext& context, ReadKey&& readKey) {
    // Checked first, because the loop below walks the value as key and field pairs.
    if (!value.is_object()) {
        throw FieldValueError("an object with the fields of " + typeName, codec::Describe(value));
    }
    // Unknown keys are refused before readKey sees them, so a callback may treat its last branch
    // as the one key it has not tested. Fields are stored as they are read, so a throw can leave
    // the record partly filled.
    for (const auto& [key, fieldValue] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            throw FieldValueError("a field of " + typeName + " (" + Joined(keys, ", ") + ")",
                                  "'" + key + "'");
        }
        FieldScope scope(context, key);
        readKey(key, fieldValue);
    }
    // Runs after the fields are read, so a malformed field is reported ahead of a missing one.
    for (const std::string& key : required) {
        if (!value.contains(key)) {
            throw FieldValueError(noun + " with " + Joined(required, " and "), "one without " + key);
        }
    }
}

} // namespace

namespace codec {

void ReadKeyframe(const nlohmann::json& value, AnimationClip::Keyframe& out, ReadContext& context) {
    ReadKeys(value, "AnimationClip.Keyframe", "a keyframe", {"time", "value"}, {"time", "value"}, context,
             [&](const std::string& key, const nlohmann::json& field) {
                 if (key == "time") {
                     FieldCodec<float>::Read(field, out.time, context);
                 } else if (field.is_number()) {
                     // A single number fills all three components: 100 becomes (100, 100, 100), so
                     // the same form serves a uniform scale and a blend-shape weight.
                     out.value = glm::vec3(Number(field, "a number or an array of 3 numbers"));
                 } else if (field.is_array() && field.size() == 3) {
                     // Writes three floats in a row starting at value[0], which is why the array
                     // size is tested first.
                     Numbers(field, &out.value[0], 3);
                 } else {
                     throw FieldValueError("a number or an array of 3 numbers", Describe(field));
                 }
             });
}

void ReadEvent(const nlohmann::json& value, AnimationClip::Event& out, ReadContext& context) {
    ReadKeys(value, "AnimationClip.Event", "an event", {"time", "method", "argument"}, {"time", "method"},
             context, [&](const std::string& key, const nlohmann::json& field) {
                 if (key == "time") {
                     FieldCodec<float>::Read(field, out.time, context);
                 } else if (key == "method") {
                     FieldCodec<std::string>::Read(field, out.method, context);
                     // The required-key check only proves that "method" is present, so an empty
                     // name has to be refused here.
                     if (out.method.empty()) {
                         throw FieldValueError("a method name", "an empty text");
                     }
                 } else if (field.is_null()) {
                     // Null and a missing key both mean no argument; for a missing key this
                     // callback is not run, and the field keeps its empty default.
                     out.argument.reset();
                 } else if (field.is_number()) {
                     out.argument = field.get<double>();
                 } else {
                     throw FieldValueError("a number or null", Describe(field));
                 }
             });
}

} // namespace codec

void AnimationClip::Track::Describe(TypeBuilder<Track>& type) {
    type.Field<&Track::path>("path")
        .Field<&Track::property>("property")
        .Field<&Track::blendShape>("blendShape")
        .Field<&Track::keyframes>("keyframes");
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Field<&AnimationClip::name>("name")
        .Field<&AnimationClip::length>("length")
        .Field<&AnimationClip::loop>("loop")
        .Field<&AnimationClip::tracks>("tracks")
        .Field<&AnimationClip::events>("events");
}

// The binary search finds the first keyframe later than `time`, and the value is mixed between it
// and the one before. With keys 0 at 0 s and 90 at 0.5 s, time 0.25 gives t = 0.5 and the value
// 45. When two keys share a time, that exact time already yields the later one in the list, which
// makes a sudden step.
glm::vec3 AnimationClip::Track::Evaluate(float time) const {
    const auto after = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    if (after == keyframes.begin()) {
        // Reached before the first keyframe; an empty track would also land here and read a front
        // that does not exist, so callers skip empty tracks.
        return keyframes.front().value;
    }
    if (after == keyframes.end()) {
        return keyframes.back().value;
    }
    const Keyframe& before = *(after - 1);
    const float span = after->time - before.time;
    // In sorted keys the span is above zero, since `before` is at or before `time` and `after` is
    // past it; the other branch avoids a division by zero.
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return glm::mix(before.value, after->value, t);
}

Transform* AnimationClip::Track::FindTarget(Transform& root) const {
    return path.empty() ? &root : root.Find(path);
}

glm::vec3 AnimationClip::Track::Read(const Transform& target) const {
    switch (property) {
    case Property::LocalPosition:
        return target.LocalPosition();
    case Property::LocalRotation:
        return target.LocalEulerAngles();
    case Property::LocalScale:
        return target.LocalScale();
    case Property::BlendShape:
        if (const auto* mesh = target.GetGameObject().GetComponent<SkinnedMesh>()) {
            // The weight is spread over all three components to fit the common vec3 form; Write
            // takes only x back.
            return glm::vec3(mesh->GetBlendShapeWeight(blendShape));
        }
        return glm::vec3(0.0f);
    }
    return glm::vec3(0.0f);
}

bool AnimationClip::Track::Write(Transform& target, glm::vec3 value) const {
    switch (property) {
    case Property::LocalPosition:
        target.SetLocalPosition(value);
        return true;
    case Property::LocalRotation:
        // Keyframes hold Euler angles, so the conversion to a rotation happens only here, after
        // interpolation.
        target.SetLocalRotation(Rotation::Euler(value));
        return true;
    case Property::LocalScale:
        target.SetLocalScale(value);
        return true;
    case Property::BlendShape:
        if (auto* mesh = target.GetGameObject().GetComponent<SkinnedMesh>()) {
            mesh->SetBlendShapeWeight(blendShape, value.x);
            return true;
        }
        return false;
    }
    return false;
}

bool AnimationClip::Event::Fire(GameObject& object) const {
    return TypeRegistry::Invoke(object, method, argument);
}

// For a clip of length 2, 5 elapsed seconds give 1 when looping and 2 when not. At exactly 2 a
// looping clip is back at 0, while a plain one stays on its last pose.
float AnimationClip::ClipTime(double elapsed) const {
    if (length <= 0.0f || elapsed <= 0.0) {
        return 0.0f;
    }
    if (Loops()) {
        // The wrap is done in double and narrowed afterwards, so a long-running loop does not lose
        // precision before the remainder is taken.
        return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
    }
    return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
}

// The sort is stable: events at the same time keep their authored order, and so do keyframes at
// the same time, which decides the value Evaluate returns there.
void AnimationClip::SortByTime() {
    for (Track& track : tracks) {
        std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

// A track that cannot be applied does not stop the others. The returned pointers refer to this
// clip's own `tracks`, so they last only as long as that vector is left unchanged.
std::vector<const AnimationClip::Track*> AnimationClip::Sample(Transform& root, float time) const {
    std::vector<const Track*> missing;
    for (const Track& track : tracks) {
        // Evaluate needs at least one keyframe; an empty track is passed over and not reported as
        // missing.
        if (track.keyframes.empty()) {
            continue;
        }
        Transform* target = track.FindTarget(root);
        if (target == nullptr || !track.Write(*target, track.Evaluate(time))) {
            missing.push_back(&track);
        }
    }
    return missing;
}

// `from` and `to` are unwrapped playback seconds, so each event is turned into a moment on that
// same line, once per loop. With length 1 and a step from 0.95 to 1.05, an event at time 1 is
// reached at the end of loop 0 and an event at time 0 at the start of loop 1, in that order.
void AnimationClip::CollectEvents(double from, double to, bool includeFrom, std::vector<Event>& out) const {
    if (events.empty() || to < from) {
        return;
    }
    const double clipLength = std::max(0.0, static_cast<double>(length));
    // Both ends are shifted by the tolerance, so consecutive steps share a boundary and never both take
    // (or both miss) an event that sits on it.
    const double low = from + kTimeTolerance;
    const double high = to + kTimeTolerance;
    // The lower bound is exclusive unless `includeFrom` is set. An event at 1.0 is taken by the
    // step ending at 1.0 and refused by the one starting there, because 1.0 is not above 1.0 plus
    // the tolerance.
    auto reached = [&](double moment) {
        return (includeFrom ? moment + kTimeTolerance >= from : moment > low) && moment <= high;
    };
    auto momentIn = [&](const Event& event, double loopStart) {
        // An event placed past the end fires at the end: time 3 in a clip of length 2 counts as 2.
        return loopStart + std::clamp(static_cast<double>(event.time), 0.0, clipLength);
    };
    // Elapsed time may run on past the end of a clip that does not loop; its events then lie below
    // the lower bound and do not fire again.
    if (!Loops()) {
        for (const Event& event : events) {
            if (reached(momentIn(event, 0.0))) {
                out.push_back(event);
            }
        }
        return;
    }
    // One loop before the one `from` falls in: its end may sit on `from` itself.
    const double firstLoop = std::max(0.0, std::floor(from / clipLength) - 1.0);
    // The upper bound uses `high`, so a loop that starts within the tolerance after `to` is still
    // visited. The cap keeps one huge step from walking loops without limit; events beyond it are
    // not collected.
    const double lastLoop = std::min(std::floor(high / clipLength), firstLoop + kMaxLoopsPerStep);
    // Whole loops are counted in an integer; both bounds are whole numbers, so none is skipped or repeated.
    const auto loopCount = static_cast<int>(lastLoop - firstLoop) + 1;
    for (int loop = 0; loop < loopCount; ++loop) {
        const double loopIndex = firstLoop + loop;
        for (const Event& event : events) {
            if (reached(momentIn(event, loopIndex * clipLength))) {
                out.push_back(event);
            }
        }
    }
}

// The player's state is tested before each event, not once, because any receiver can change it.
// `events` is walked by reference, so the caller must keep that list untouched by the receivers.
void AnimationClip::FireAll(Component& player, const std::vector<Event>& events,
                            const std::function<void(const std::string&)>& warn) {
    for (const Event& event : events) {
        // A receiver may remove the player; what it had not reached yet is dropped with it.
        if (player.IsDestroyed() || !player.IsActiveAndEnabled()) {
            return;
        }
        bool received = false;
        // One failing receiver does not keep the later events of the step from firing.
        Lifecycle::Guard(player, "Advance (event " + event.method + ")",
                         [&] { received = event.Fire(player.GetGameObject()); });
        if (!received) {
            warn("event '" + event.method + "' reached no component with that method.");
        }
    }
}

} // namespace platform
