#include "ScenarioRunner.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ScriptedHost.h"

ScenarioRunner::ScenarioRunner(Scenario scenario, ScriptedHost& host)
    : scenario_(std::move(scenario)), host_(host), settled_(scenario_.steps.size(), false) {}

void ScenarioRunner::SceneLoaded(const std::string& name) {
    scenes_.push_back(name);
}

void ScenarioRunner::Advance(double seconds) {
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        if (settled_[i]) continue;
        const ScenarioStep& step = scenario_.steps[i];
        if (step.kind == ScenarioStep::Kind::Send) {
            if (seconds < step.seconds) continue;
            host_.Send(step.receiver, step.name, step.argument);
            settled_[i] = true;
        } else if (Met(step)) {
            ++held_;
            settled_[i] = true;
        } else if (seconds > step.seconds) {
            failures_.push_back("line " + std::to_string(step.line) + ": " + Describe(step));
            settled_[i] = true;
        }
    }
}

void ScenarioRunner::Finish(double seconds) {
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        if (settled_[i]) continue;
        const ScenarioStep& step = scenario_.steps[i];
        char ran[32];
        std::snprintf(ran, sizeof ran, "%.1f", seconds);
        if (step.kind == ScenarioStep::Kind::Send) {
            failures_.push_back("line " + std::to_string(step.line) + ": " + step.name +
                                " not sent: the run ended after " + ran + " s");
        } else if (Met(step)) {
            ++held_;
        } else {
            failures_.push_back("line " + std::to_string(step.line) + ": " + Describe(step) + " (the run ended after " +
                                ran + " s)");
        }
        settled_[i] = true;
    }
}

bool ScenarioRunner::Done() const {
    return std::ranges::all_of(settled_, [](bool settled) { return settled; });
}

int ScenarioRunner::ExpectationCount() const {
    return static_cast<int>(std::ranges::count_if(
        scenario_.steps, [](const ScenarioStep& step) { return step.kind != ScenarioStep::Kind::Send; }));
}

bool ScenarioRunner::Met(const ScenarioStep& step) const {
    if (step.kind == ScenarioStep::Kind::ExpectScene) return std::ranges::find(scenes_, step.name) != scenes_.end();
    return host_.WasCalled(step.name);
}

std::string ScenarioRunner::Describe(const ScenarioStep& step) {
    char within[32];
    std::snprintf(within, sizeof within, "%g", step.seconds);
    const char* what = step.kind == ScenarioStep::Kind::ExpectScene ? "scene " : "host call ";
    return std::string(what) + step.name + " not seen within " + within + " s";
}
