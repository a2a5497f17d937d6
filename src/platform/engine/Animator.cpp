/*
 * Runs a small state machine for each layer of an animator controller. SetController copies the
 * definition into parameters and layers, the setters change parameters, and Update advances each
 * layer's clock and then takes at most one transition whose conditions hold. Play bypasses the
 * transitions and enters a state directly. The layers share one set of parameters, and names are
 * matched through StringToHash, so a name and its id reach the same entry. A layer without states
 * keeps the index -1 and is skipped.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Returns the first state whose name has this hash, or -1. Of two states with the same name, the
// later one is never found.
int StateIndex(const AnimatorLayer& layer, int hash) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (Animator::StringToHash(layer.states[i].name) == hash) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs, so ids may be kept in static data.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // same name would hash differently between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(AnimatorController* controller) {
    controller_ = Ref<AnimatorController>(controller);
    // Cleared before the null test, so passing null leaves an animator with no layers or
    // parameters. Values set earlier don't carry over to a new controller.
    parameters_.clear();
    layers_.clear();
    if (controller == nullptr) return;
    for (const auto& p : controller->parameters) {
        // The values follow the member order of Parameter: name, hash, type, then the float, int
        // and bool defaults.
        parameters_.push_back({p.name, StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const auto& definition : controller->layers) {
        Layer& layer = layers_.emplace_back();
        // A copy: later changes to the controller don't reach a layer that is already playing.
        layer.definition = definition;
        // No default name means the first state; a name that isn't found gives -1, which is
        // reported and then also becomes the first state.
        int start = definition.defaultState.empty() ? 0 : StateIndex(definition, StringToHash(definition.defaultState));
        if (start < 0) {
            Log::Warning("Animator: layer \"" + definition.name + "\" has no state \"" + definition.defaultState +
                         "\"");
            start = 0;
        }
        // Entering indexes the state list, so a layer without states must not get here; it keeps
        // -1.
        if (!definition.states.empty()) Enter(layer, start, 0);
    }
}

// The search ends at the first parameter with the hash, even if its type is wrong. The last
// argument is just the text for the warning: the name as given, or the id in digits.
const Animator::Parameter* Animator::Find(int hash, AnimatorParameterType type, std::string_view shown) const {
    for (const auto& p : parameters_) {
        if (p.hash != hash) continue;
        if (p.type == type) return &p;
        Log::Warning("Animator on " + gameObject().name() + ": parameter \"" + std::string(shown) + "\" is a " +
                     TypeName(p.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    Log::Warning("Animator on " + gameObject().name() + ": no parameter \"" + std::string(shown) + "\"");
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    return Find(StringToHash(name), type, name);
}

const Animator::Parameter* Animator::Find(int id, AnimatorParameterType type) const {
    // The temporary string lives until the call has returned, which is as long as the view to it
    // is used.
    return Find(id, type, std::to_string(id));
}

namespace {
// The setters run on a non-const animator, so writing through the found
// parameter is sound.
template <typename P, typename M, typename V>
bool Assign(const P* found, M P::*member, V value) {
    // The result tells whether the parameter was found, not whether its value changed.
    if (found) const_cast<P*>(found)->*member = value;
    return found != nullptr;
}
template <typename P, typename M>
M Read(const P* found, M P::*member) {
    // A missing parameter reads as 0 or false, so only the logged warning tells it from a real
    // zero.
    return found ? found->*member : M{};
}
}  // namespace

using Type = AnimatorParameterType;

bool Animator::SetBool(std::string_view name, bool value) {
    return Assign(Find(name, Type::Bool), &Parameter::b, value);
}
bool Animator::SetBool(int id, bool value) {
    return Assign(Find(id, Type::Bool), &Parameter::b, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Read(Find(name, Type::Bool), &Parameter::b);
}
bool Animator::GetBool(int id) const {
    return Read(Find(id, Type::Bool), &Parameter::b);
}
bool Animator::SetInteger(std::string_view name, int value) {
    return Assign(Find(name, Type::Int), &Parameter::i, value);
}
bool Animator::SetInteger(int id, int value) {
    return Assign(Find(id, Type::Int), &Parameter::i, value);
}
int Animator::GetInteger(std::string_view name) const {
    return Read(Find(name, Type::Int), &Parameter::i);
}
int Animator::GetInteger(int id) const {
    return Read(Find(id, Type::Int), &Parameter::i);
}
bool Animator::SetFloat(std::string_view name, float value) {
    return Assign(Find(name, Type::Float), &Parameter::f, value);
}
bool Animator::SetFloat(int id, float value) {
    return Assign(Find(id, Type::Float), &Parameter::f, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Read(Find(name, Type::Float), &Parameter::f);
}
float Animator::GetFloat(int id) const {
    return Read(Find(id, Type::Float), &Parameter::f);
}
// Triggers share the bool field, but the type test in Find keeps SetBool away from them. A trigger
// stays set until a transition uses it, ResetTrigger clears it or a controller is set.
bool Animator::SetTrigger(std::string_view name) {
    return Assign(Find(name, Type::Trigger), &Parameter::b, true);
}
bool Animator::SetTrigger(int id) {
    return Assign(Find(id, Type::Trigger), &Parameter::b, true);
}
bool Animator::ResetTrigger(std::string_view name) {
    return Assign(Find(name, Type::Trigger), &Parameter::b, false);
}
bool Animator::ResetTrigger(int id) {
    return Assign(Find(id, Type::Trigger), &Parameter::b, false);
}

// The layer must be in a state. A looping state of 2 seconds at time 5 gives 2.5; a non-looping
// one stops at 1.
float Animator::NormalizedTime(const Layer& layer) {
    const AnimatorState& state = layer.definition.states[layer.state];
    // Avoids a division by zero; a state without length counts as ended, so any exit time up to 1
    // is already met.
    if (state.length <= 0) return 1;
    auto t = static_cast<float>(layer.time / state.length);
    return state.loop ? t : std::min(t, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning("Animator on " + gameObject().name() + ": no layer " + std::to_string(layer));
        return {};
    }
    const Layer& l = layers_[layer];
    // The default result has an empty name, for which IsName is false whatever it is asked.
    if (l.state < 0) return {};
    const AnimatorState& state = l.definition.states[l.state];
    return {state.name, StringToHash(state.name), NormalizedTime(l), state.length, state.speed, state.loop};
}

// The index must be valid for the layer. Entering the state already playing moves it to the given
// position, and both clamps keep the time from going negative: position 0.5 in a 2 second state is
// time 1, position -1 is time 0.
void Animator::Enter(Layer& layer, int state, double normalizedTime) {
    layer.state = state;
    double length = std::max(0.0f, layer.definition.states[state].length);
    layer.time = std::max(0.0, normalizedTime) * length;
}

bool Animator::Enter(int stateHash, int layer, float normalizedTime) {
    for (int i = 0; i < layerCount(); ++i) {
        // A negative layer tries them all in order and stops at the first that has the state; an
        // index past the end matches none and gives false.
        if (layer >= 0 && i != layer) continue;
        int state = StateIndex(layers_[i].definition, stateHash);
        if (state >= 0) {
            Enter(layers_[i], state, normalizedTime);
            return true;
        }
    }
    return false;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (Enter(StringToHash(stateName), layer, normalizedTime)) return true;
    Log::Warning("Animator on " + gameObject().name() + ": no state \"" + std::string(stateName) + "\"" +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return false;
}

bool Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (Enter(stateHash, layer, normalizedTime)) return true;
    Log::Warning("Animator on " + gameObject().name() + ": no state " + std::to_string(stateHash) +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
    return false;
}

// Unlike Find, this is silent about a missing parameter or a wrong type: it runs for transitions
// every frame, and a warning would repeat each time. The condition simply doesn't hold.
bool Animator::Holds(const AnimatorCondition& condition) const {
    int hash = StringToHash(condition.parameter);
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [hash](const auto& p) { return p.hash == hash; });
    if (it == parameters_.end()) return false;
    const Parameter& p = *it;
    using Mode = AnimatorCondition::Mode;
    // Integers are compared as floats, so 3 is greater than a threshold of 2.5. For bools and
    // triggers the number means nothing, and the numeric flag keeps it out of the comparisons.
    float number = p.type == Type::Float ? p.f : static_cast<float>(p.i);
    bool numeric = p.type == Type::Float || p.type == Type::Int;
    switch (condition.mode) {
        case Mode::BoolEquals:
            return p.type == Type::Bool && p.b == condition.value;
        case Mode::TriggerSet:
            return p.type == Type::Trigger && p.b;
        case Mode::Greater:
            return numeric && number > condition.threshold;
        case Mode::Less:
            return numeric && number < condition.threshold;
        // Exact comparison, with no tolerance for float parameters.
        case Mode::Equals:
            return numeric && number == condition.threshold;
    }
    return false;
}

void Animator::Update() {
    // The animator's speed scales all layers; each state's own speed is multiplied in below.
    float dt = Time::deltaTime() * speed_;
    for (Layer& layer : layers_) {
        if (layer.state < 0) continue;
        const AnimatorState& current = layer.definition.states[layer.state];
        // Time stops at 0 when played backwards, for looping states as well. At a frame time of
        // 0.1, animator speed 2 and state speed 0.5, the clock moves on by 0.1.
        layer.time = std::max(0.0, layer.time + static_cast<double>(dt) * current.speed);
        // A finished clip holds its last pose; keeping its time there lets a
        // negative speed play it back at once.
        if (!current.loop) layer.time = std::min(layer.time, static_cast<double>(std::max(0.0f, current.length)));

        // Order is priority: the first transition that passes every test is taken. The clock has
        // already advanced, so exit times are compared with this frame's position.
        for (const AnimatorTransition& transition : layer.definition.transitions) {
            bool anyState = transition.from.empty();
            // An empty source means any state. Such a transition is passed over while its target
            // is already playing; otherwise it would restart that state each frame its conditions
            // hold.
            if (anyState ? transition.to == current.name : transition.from != current.name) continue;
            // An exit time of 0.9 in a 2 second state opens the transition from 1.8 seconds on.
            // For a looping state the value keeps growing, so once passed it stays passed in later
            // loops.
            if (transition.exitTime && NormalizedTime(layer) < *transition.exitTime) continue;
            // With no conditions this is true, so the exit time alone decides, or the transition
            // is taken at once if there is none.
            if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                             [this](const auto& c) { return Holds(c); })) {
                continue;
            }
            int target = StateIndex(layer.definition, StringToHash(transition.to));
            // Tested before the triggers are cleared, so a transition to an unknown state uses
            // none up and the search goes on.
            if (target < 0) continue;
            // Only the triggers of the transition taken are used up. The parameters are shared, so
            // a layer updated later in this frame no longer sees them set.
            for (const AnimatorCondition& c : transition.conditions) {
                if (c.mode == AnimatorCondition::Mode::TriggerSet) {
                    int hash = StringToHash(c.parameter);
                    for (auto& p : parameters_) {
                        if (p.hash == hash) p.b = false;
                    }
                }
            }
            Enter(layer, target, 0);
            // One transition per layer and frame: the new state starts at time 0 and its own
            // transitions are looked at in the next Update.
            break;
        }
    }
}

}  // namespace engine
