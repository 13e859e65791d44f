// AnimatorController: the authored data of an Animator's state machine: its parameters and its layers
// of states and transitions. Animator.h shows it in a scene file and says how it runs.
#pragma once

#include "platform/data/TypeBuilder.h"

#include <string>
#include <vector>

namespace platform {

class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    // If / IfNot: a bool (or trigger) is set / not set. Greater, Less, Equals, NotEqual compare a float or
    // int with the threshold.
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    // The `from` of a transition that may leave any state of its layer.
    static constexpr const char* kAnyState = "any";

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        // The starting value; only the one of the parameter's type is read (triggers start unset).
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;

        static void Describe(TypeBuilder<Parameter>& type) {
            type.Field<&Parameter::name>("name")
                .Field<&Parameter::type>("type")
                .Field<&Parameter::defaultFloat>("defaultFloat")
                .Field<&Parameter::defaultInt>("defaultInt")
                .Field<&Parameter::defaultBool>("defaultBool");
        }
    };

    struct Condition {
        ConditionMode mode = ConditionMode::If;
        std::string parameter;
        float threshold = 0.0f;

        static void Describe(TypeBuilder<Condition>& type) {
            type.Field<&Condition::mode>("mode")
                .Field<&Condition::parameter>("parameter")
                .Field<&Condition::threshold>("threshold");
        }
    };

    // Taken when every condition holds and, with an exit time, once the state has played that far
    // (normalised: 1 is the end of its clip's first run). The switch is immediate.
    struct Transition {
        // A state name, or kAnyState.
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;

        static void Describe(TypeBuilder<Transition>& type) {
            type.Field<&Transition::from>("from")
                .Field<&Transition::to>("to")
                .Field<&Transition::conditions>("conditions")
                .Field<&Transition::hasExitTime>("hasExitTime")
                .Field<&Transition::exitTime>("exitTime");
        }
    };

    struct State {
        std::string name;
        // The name of one of the Animator's clips; empty for a state that animates nothing (it lasts 1 s).
        std::string clip;
        // Multiplies the Animator's speed while this state plays.
        float speed = 1.0f;

        static void Describe(TypeBuilder<State>& type) {
            type.Field<&State::name>("name").Field<&State::clip>("clip").Field<&State::speed>("speed");
        }
    };

    struct Layer {
        std::string name;
        // How much of this layer's pose lies over the layers below (0..1); the base layer always counts 1.
        float weight = 0.0f;
        // The first state is where the layer starts.
        std::vector<State> states;
        std::vector<Transition> transitions;

        static void Describe(TypeBuilder<Layer>& type) {
            type.Field<&Layer::name>("name")
                .Field<&Layer::weight>("weight")
                .Field<&Layer::states>("states")
                .Field<&Layer::transitions>("transitions");
        }
    };

    std::vector<Parameter> parameters;
    // Layer 0 is the base layer.
    std::vector<Layer> layers;

    static void Describe(TypeBuilder<AnimatorController>& type) {
        type.Field<&AnimatorController::parameters>("parameters")
            .Field<&AnimatorController::layers>("layers");
    }
};

} // namespace platform
