#include "ScenarioRunner.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "ScriptedHost.h"
#include "app/SessionUserManager.h"

namespace {

std::string WithServices(std::string text, const std::string& servicesUrl) {
    static constexpr std::string_view kServices = "{services}";
    for (std::size_t at = text.find(kServices); at != std::string::npos;
         at = text.find(kServices, at + servicesUrl.size())) {
        text.replace(at, kServices.size(), servicesUrl);
    }
    return text;
}

// The id of the session user the world holds; nullopt without one.
std::optional<int> HeldUser() {
    SessionUserManager* session = SessionUserManager::Instance();
    if (session == nullptr || !session->sessionUser) return std::nullopt;
    return session->GetUserId();
}

}  // namespace

ScenarioRunner::ScenarioRunner(Scenario scenario, ScriptedHost& host, std::string servicesUrl)
    : scenario_(std::move(scenario)),
      host_(host),
      servicesUrl_(std::move(servicesUrl)),
      settled_(scenario_.steps.size(), false) {}

void ScenarioRunner::SceneLoaded(const std::string& name) {
    scenes_.push_back(name);
}

void ScenarioRunner::Advance(double seconds) {
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        if (settled_[i]) continue;
        const ScenarioStep& step = scenario_.steps[i];
        if (step.kind == ScenarioStep::Kind::Send) {
            if (seconds < step.seconds) continue;
            host_.Send(step.receiver, step.name, WithServices(step.argument, servicesUrl_));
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
    switch (step.kind) {
        case ScenarioStep::Kind::ExpectScene:
            return std::ranges::find(scenes_, step.name) != scenes_.end();
        case ScenarioStep::Kind::ExpectCall:
            return host_.WasCalled(step.name);
        case ScenarioStep::Kind::ExpectUser:
            return HeldUser() == UserId(step.name);
        case ScenarioStep::Kind::Send:
            break;
    }
    return false;
}

std::string ScenarioRunner::Describe(const ScenarioStep& step) {
    char within[32];
    std::snprintf(within, sizeof within, "%g", step.seconds);
    const char* what = step.kind == ScenarioStep::Kind::ExpectScene  ? "scene "
                       : step.kind == ScenarioStep::Kind::ExpectUser ? "session user "
                                                                     : "host call ";
    std::string text = std::string(what) + step.name + " not seen within " + within + " s";
    if (step.kind == ScenarioStep::Kind::ExpectUser) {
        const std::optional<int> held = HeldUser();
        text += held ? " (the session user is " + std::to_string(*held) + ")" : " (no session user)";
    }
    return text;
}
