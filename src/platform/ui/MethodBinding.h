// MethodBinding: one call a UI event makes, as the scene file binds it to the event.
//
//   "onClick": [{"target": "/UI#UIManager", "method": "ChangeState"},
//               {"target": "/Stage#EntryState", "method": "SelectOutfit", "argument": 2}]
//
// A binding names a component ("/Path#Type"), one of its registered methods and, for a method that
// takes a number, the number (0 when none is given). The loader checks each binding: the component must
// exist and have the method, and a method that takes no number gets no argument. Button, Slider,
// InputField, PressArea and TouchPad bind their events this way.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldCodec.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One call a UI event makes: target.method(argument).
struct MethodBinding {
    Handle<Component> target;
    std::string method;
    std::optional<double> argument;
};

// Calls every binding in order, each as work of its target. A binding without its own argument gets
// `eventValue` (a slider's value), or none. A destroyed target or a missing method is a warning that
// names `source`'s object, `eventName` and the binding; the other bindings still run.
void InvokeBindings(const std::vector<MethodBinding>& bindings, std::optional<double> eventValue,
                    const Component& source, std::string_view eventName);

// Scene files write a binding as {"target", "method", "argument"}; reading checks the method.
template <>
struct FieldCodec<MethodBinding> {
    static void Read(const nlohmann::json& value, MethodBinding& out, ReadContext& context);
    static void Remap(MethodBinding& value, const CloneMap& map) { value.target.Remap(map); }
    static constexpr bool kMayHoldReferences = true;
};

} // namespace platform
