// AnimationClip: keyframed tracks and timeline events, authored in scene files and played by Animator
// and SimpleAnimation.
//
// A track moves one property of the animated object, or of a descendant named by a relative path
// ("Arm/Hand"; "" is the object itself): its local position, local rotation (Euler degrees, interpolated
// per axis, so a full turn is written as 0 to 360), local scale, or the weight of one blend shape of its
// SkinnedMesh. Keyframes are interpolated linearly; before the first and after the last the nearest one
// holds. A keyframe's value is three numbers, or one number that stands for all three (a blend-shape
// weight, a uniform scale). An event calls a registered method on the components of the animated object
// when the playing time reaches it, with no argument or one number.
//
//   {"name": "Wave", "length": 1, "loop": true,
//    "tracks": [{"path": "Arm", "property": "LocalRotation",
//                "keyframes": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 90]}]},
//               {"path": "Face", "property": "BlendShape", "blendShape": 1,
//                "keyframes": [{"time": 0, "value": 0}, {"time": 1, "value": 100}]}],
//    "events": [{"time": 0.5, "method": "OnWave"}, {"time": 1, "method": "Step", "argument": 2}]}
#pragma once

#include "platform/data/FieldCodec.h"
#include "platform/data/TypeBuilder.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;

class AnimationClip {
public:
    enum class Property { LocalPosition, LocalRotation, LocalScale, BlendShape };

    struct Keyframe {
        float time = 0.0f;
        glm::vec3 value{0.0f};
    };

    struct Track {
        // Relative path of the animated descendant; "" for the animated object itself.
        std::string path;
        Property property = Property::LocalPosition;
        // Which blend shape of the target's SkinnedMesh a BlendShape track drives (it reads value.x).
        int blendShape = 0;
        // In time order (SortByTime puts them so).
        std::vector<Keyframe> keyframes;

        static void Describe(TypeBuilder<Track>& type);

        // The value at `time`. Precondition: at least one keyframe.
        glm::vec3 Evaluate(float time) const;
        // The object the track moves, or nullptr when the path names none.
        Transform* FindTarget(Transform& root) const;
        // The target's current value of the property (Euler degrees for a rotation).
        glm::vec3 Read(const Transform& target) const;
        // Writes `value` to the target's property; false when a blend-shape target has no SkinnedMesh.
        bool Write(Transform& target, glm::vec3 value) const;
    };

    struct Event {
        float time = 0.0f;
        std::string method;
        std::optional<double> argument;

        // Calls the method on every component of `object` that registered it; false when none has.
        bool Fire(GameObject& object) const;
    };

    // Fires `events` in order as work of `player` (an animator or a simple animation) on its own object;
    // stops when a receiver removes or disables the player, and tells `warn` of events nobody received.
    static void FireAll(Component& player, const std::vector<Event>& events,
                        const std::function<void(const std::string&)>& warn);

    // Moments closer than this count as the same, so that frame times that are not exact in binary
    // (0.05 s) still land on a keyframe or an event placed at a round time.
    static constexpr double kTimeTolerance = 1e-5;
    // A step of playback walks at most this many loops of a looping clip for its events.
    static constexpr int kMaxLoopsPerStep = 1000;

    std::string name;
    // Seconds.
    float length = 1.0f;
    bool loop = false;
    std::vector<Track> tracks;
    // In time order (SortByTime puts them so).
    std::vector<Event> events;

    static void Describe(TypeBuilder<AnimationClip>& type);

    // A clip of no length plays once even when marked as looping.
    bool Loops() const { return loop && length > 0.0f; }
    // Where `elapsed` seconds of playback fall on the clip: wrapped when looping, else held at the end.
    float ClipTime(double elapsed) const;
    // Puts keyframes and events in time order; the players call it before they first play a clip.
    void SortByTime();
    // Applies every track at clip time `time`; returns the tracks that found no target.
    std::vector<const Track*> Sample(Transform& root, float time) const;
    // Appends, in time order, the events that playback reaches going from `from` to `to` seconds after
    // it began (loops counted in). An event exactly at `from` counts only with `includeFrom` (playback
    // has just begun there); one at `to` always counts. Event times are held within 0..length.
    void CollectEvents(double from, double to, bool includeFrom, std::vector<Event>& out) const;
};

namespace codec {
void ReadKeyframe(const nlohmann::json& value, AnimationClip::Keyframe& out, ReadContext& context);
void ReadEvent(const nlohmann::json& value, AnimationClip::Event& out, ReadContext& context);
} // namespace codec

// Keyframes and events are read by hand: a value may be one number or three, and an argument may be
// absent, which the plain record reader can not express.
template <>
struct FieldCodec<AnimationClip::Keyframe> : PlainCodec<AnimationClip::Keyframe> {
    static void Read(const nlohmann::json& value, AnimationClip::Keyframe& out, ReadContext& context) {
        codec::ReadKeyframe(value, out, context);
    }
};

template <>
struct FieldCodec<AnimationClip::Event> : PlainCodec<AnimationClip::Event> {
    static void Read(const nlohmann::json& value, AnimationClip::Event& out, ReadContext& context) {
        codec::ReadEvent(value, out, context);
    }
};

} // namespace platform
