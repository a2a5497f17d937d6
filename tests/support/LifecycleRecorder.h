#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace testsupport {

using Events = std::vector<std::string>;

// Writes "<tag>.<callback>" for every lifecycle callback, except those named
// in `silent`. The hooks let a test act from inside a callback.
class Recorder : public engine::Component {
public:
    Recorder(Events& events, std::string tag, int order = 0, std::set<std::string> silent = {})
        : events_(events), tag_(std::move(tag)), executionOrder_(order), silent_(std::move(silent)) {}

    int ExecutionOrder() const override { return executionOrder_; }

    std::function<void()> onAwake, onFixedUpdate, onUpdate, onLateUpdate;

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        Note("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLateUpdate) onLateUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (!silent_.contains(what)) events_.push_back(tag_ + "." + what);
    }

    Events& events_;
    std::string tag_;
    int executionOrder_;
    std::set<std::string> silent_;
};

}  // namespace testsupport
