/*
 * Reads event bindings from scene JSON and runs them when their event fires. Read resolves the
 * target first, because the method is looked up in that component's registered type and the
 * argument is checked against that method; a binding that fails a check throws FieldValueError.
 * InvokeBindings resolves each handle just before its call, so when one call destroys the target
 * of a later one, only that later call is dropped, with a warning.
 */
#include "platform/ui/MethodBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

const std::string kTargetExpected = "a path to a component (\"/Path#Type\")";

// Climbs from the object to its root and puts each name in front, so Panel under UI gives
// "/UI/Panel".
std::string PathOf(const GameObject& object) {
    std::string path;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        path.insert(0, "/" + t->GetGameObject().Name());
    }
    return path;
}

// Lists the names for an error message, such as "Toggle, Show, Hide"; the separator goes before
// each name but the first.
std::string MethodList(const TypeInfo& type) {
    std::string names;
    for (const MethodInfo& method : type.methods) {
        names += (names.empty() ? "" : ", ") + method.name;
    }
    return names.empty() ? "it has none" : names;
}

// The type is required: without it the binding would silently pick the object's first component.
Component& BindingTarget(const nlohmann::json& value, ReadContext& context) {
    if (value.is_null()) {
        throw FieldValueError(kTargetExpected, "null");
    }
    std::string typeName;
    GameObject& object = codec::ReferencedObject(value, context, kTargetExpected, typeName);
    if (typeName.empty()) {
        throw FieldValueError(kTargetExpected, codec::Describe(value) + " (no #Type)");
    }
    return codec::NamedComponent(object, typeName, kTargetExpected, value);
}

} // namespace

void FieldCodec<MethodBinding>::Read(const nlohmann::json& value, MethodBinding& out, ReadContext& context) {
    if (!value.is_object()) {
        throw FieldValueError("a binding with target, method and an optional argument",
                              codec::Describe(value));
    }
    // A misspelt key fails here; ignored, it could leave the binding running without its number.
    for (const auto& [key, item] : value.items()) {
        if (key != "target" && key != "method" && key != "argument") {
            throw FieldValueError("a field of a binding (target, method, argument)", "'" + key + "'");
        }
    }
    // Filled locally and moved into out as the last step, so a read that throws leaves out as it
    // was.
    MethodBinding binding;
    // Set in the target block and needed by the method lookup after it; past that block it is not
    // null, since a missing type throws.
    const TypeInfo* type = nullptr;
    {
        FieldScope scope(context, "target");
        if (!value.contains("target")) {
            throw FieldValueError(kTargetExpected, "none");
        }
        Component& target = BindingTarget(value["target"], context);
        type = TypeRegistry::Of(target);
        if (type == nullptr) {
            throw FieldValueError("a component of a registered type",
                                  codec::Describe(value["target"]) + " (a " + target.TypeName() + ")");
        }
        binding.target = Handle<Component>(target);
    }
    const MethodInfo* method = nullptr;
    {
        FieldScope scope(context, "method");
        const std::string expected = "a method of " + type->name + " (" + MethodList(*type) + ")";
        if (!value.contains("method")) {
            throw FieldValueError(expected, "none");
        }
        FieldCodec<std::string>::Read(value["method"], binding.method, context);
        method = type->FindMethod(binding.method);
        if (method == nullptr) {
            throw FieldValueError(expected, codec::Describe(value["method"]));
        }
    }
    if (value.contains("argument")) {
        FieldScope scope(context, "argument");
        double argument = 0.0;
        FieldCodec<double>::Read(value["argument"], argument, context);
        // Only an argument that is present is checked. A method that takes a number may be bound
        // without one and then gets the event's value, if there is one.
        if (!method->takesArgument) {
            throw FieldValueError("no argument (" + type->name + "." + method->name + " takes none)",
                                  codec::Describe(value["argument"]));
        }
        binding.argument = argument;
    }
    out = std::move(binding);
}

void InvokeBindings(const std::vector<MethodBinding>& bindings, std::optional<double> eventValue,
                    const Component& source, std::string_view eventName) {
    // A called method may rebind or destroy the source; the calls of this event are the ones bound now.
    const std::vector<MethodBinding> calls = bindings; // NOLINT(performance-unnecessary-copy-initialization)
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const MethodBinding& binding = calls[i];
        // A lambda, so the path is put together only when a warning needs it.
        const auto where = [&] {
            return source.TypeName() + " on " + PathOf(source.GetGameObject()) + ": " +
                   std::string(eventName) + "[" + std::to_string(i) + "]";
        };
        Component* target = binding.target.Get();
        if (target == nullptr) {
            Log::Warning(where() + ": the target is gone (destroyed or never set); '" + binding.method +
                         "' not called");
            continue;
        }
        // Checked again at call time, because a binding filled in by code has not been through
        // Read.
        const TypeInfo* type = TypeRegistry::Of(*target);
        if (type == nullptr || type->FindMethod(binding.method) == nullptr) {
            Log::Warning(where() + ": " + target->TypeName() + " on " + PathOf(target->GetGameObject()) +
                         " has no method '" + binding.method + "'");
            continue;
        }
        // The binding's own number wins: for an event value of 1, a binding with argument 2 passes
        // 2 and one without passes 1. With neither, the argument stays empty.
        const std::optional<double> argument = binding.argument.has_value() ? binding.argument : eventValue;
        Lifecycle::Guard(*target, binding.method,
                         [&] { TypeRegistry::Invoke(*target, binding.method, argument); });
    }
}

} // namespace platform
