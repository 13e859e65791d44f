// TapeRope: the measuring tape, drawn as its line from the reel to the handle and laid again every
// frame, so it stretches and shrinks as the handle is dragged or carried between the measurements.
//
// Its texture repeats are the drawn length times repeatsPerUnit, so the printed inch marks keep their
// spacing however far the tape is pulled out (always positive, wherever the customer stands). It is
// laid in Update, after the input: a drag shows in the same frame, a tween's move in the next.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"

class TapeRope : public platform::Component {
public:
    // The tape's two ends: where it leaves the reel, and the handle at its tip.
    platform::Handle<platform::Transform> reel;
    platform::Handle<platform::Transform> handle;
    // Texture repeats per world unit of drawn tape.
    float repeatsPerUnit = 8.0f / 9.0f;

    // Lays the line on this object from the reel to the handle, in the line's own space; nothing without
    // the line or either end.
    void Lay();

    static void Describe(platform::TypeBuilder<TapeRope>& type);

protected:
    void Update() override { Lay(); }
};
