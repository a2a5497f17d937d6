#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Component.h"

namespace engine {

// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;
    int nameHash = 0;
    // Loops played so far plus the position in the current one: it grows past
    // 1 for a looping state and stays at 1 once a non-looping state has ended.
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

// Plays an animator controller: keeps the parameters, the current state of
// each layer and its time. Advances once per frame by the frame time times
// `speed`, after the other components' Update so parameters written this
// frame count this frame; a disabled or inactive animator stands still.
// Parameter and state names may be given as names or as StringToHash ids.
// An unknown name or a parameter of another type logs a warning and changes
// nothing (setters then return false; getters return the type's zero).
class Animator : public Component {
public:
    static constexpr int kExecutionOrder = 10000;

    static int StringToHash(std::string_view name);

    // Copies the controller's definition and starts every layer in its
    // default state with the parameters at their defaults.
    void SetController(AnimatorController* controller);
    AnimatorController* runtimeAnimatorController() const { return controller_.Get(); }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    int layerCount() const { return static_cast<int>(layers_.size()); }

    bool SetBool(std::string_view name, bool value);
    bool SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    bool SetInteger(std::string_view name, int value);
    bool SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    bool SetFloat(std::string_view name, float value);
    bool SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool SetTrigger(std::string_view name);
    bool SetTrigger(int id);
    bool ResetTrigger(std::string_view name);
    bool ResetTrigger(int id);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Switches at once to a state and places it at a normalized time (0 is
    // its start; negative counts as 0). Layer -1 means the first layer that
    // has the state.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    bool Play(int stateHash, int layer = -1, float normalizedTime = 0);

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Update() override;

private:
    struct Parameter {
        std::string name;
        int hash;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Layer {
        AnimatorLayer definition;
        int state = -1;
        double time = 0;  // seconds into the current state
    };

    // Warns when the parameter is missing or of another type.
    const Parameter* Find(int hash, AnimatorParameterType type, std::string_view shown) const;
    const Parameter* Find(std::string_view name, AnimatorParameterType type) const;
    const Parameter* Find(int id, AnimatorParameterType type) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(Layer& layer, int state, double normalizedTime);
    bool Enter(int stateHash, int layer, float normalizedTime);
    static float NormalizedTime(const Layer& layer);

    Ref<AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    float speed_ = 1;
};

}  // namespace engine
