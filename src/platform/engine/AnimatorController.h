#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named value that transitions test. A trigger is a bool that the
// transition using it clears.
struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// One test on a parameter. Numeric modes compare int and float parameters
// with the threshold; Equals is exact.
struct AnimatorCondition {
    enum class Mode { BoolEquals, Greater, Less, Equals, TriggerSet };

    std::string parameter{};
    Mode mode = Mode::BoolEquals;
    float threshold = 0;
    bool value = true;  // for BoolEquals

    static AnimatorCondition Bool(std::string name, bool value) {
        return {std::move(name), Mode::BoolEquals, 0, value};
    }
    static AnimatorCondition Greater(std::string name, float threshold) {
        return {std::move(name), Mode::Greater, threshold};
    }
    static AnimatorCondition Less(std::string name, float threshold) {
        return {std::move(name), Mode::Less, threshold};
    }
    static AnimatorCondition Equals(std::string name, float threshold) {
        return {std::move(name), Mode::Equals, threshold};
    }
    static AnimatorCondition Trigger(std::string name) { return {std::move(name), Mode::TriggerSet}; }
};

// A clip played in a state: its length in seconds, whether it repeats, and a
// speed factor.
struct AnimatorState {
    std::string name{};
    float length = 1;
    bool loop = false;
    float speed = 1;
};

// A switch to another state, taken when every condition holds and, with an
// exit time, once the state's normalized time has reached it. An empty
// `from` means any state (except the destination itself). Switches are
// immediate: the new state starts at its beginning.
struct AnimatorTransition {
    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    std::optional<float> exitTime{};
};

// An independent state machine; the first state is the default unless
// `defaultState` names another. Transitions are tested in their order.
struct AnimatorLayer {
    std::string name{};
    std::vector<AnimatorState> states{};
    std::string defaultState{};
    std::vector<AnimatorTransition> transitions{};
};

// The definition an animator plays: its parameters and layers. Built by code
// (or scene data) and shared by the animators that use it.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace engine
