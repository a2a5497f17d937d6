#pragma once

#include <string>
#include <vector>

#include "Scenario.h"

class ScriptedHost;

// Plays a scenario against the running world: sends each message when its
// time comes and settles each expectation, met or failed, by its deadline.
class ScenarioRunner {
public:
    // `servicesUrl` is the local services' address, put in place of
    // {services} in the messages sent.
    ScenarioRunner(Scenario scenario, ScriptedHost& host, std::string servicesUrl);

    // A scene the world loaded.
    void SceneLoaded(const std::string& name);
    // Called every frame with the seconds since the run started.
    void Advance(double seconds);
    // The run ended after `seconds`: every expectation still open fails.
    void Finish(double seconds);

    // Every message sent and every expectation settled.
    bool Done() const;
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& failures() const { return failures_; }
    int ExpectationCount() const;
    int HeldCount() const { return held_; }

private:
    bool Met(const ScenarioStep& step) const;
    static std::string Describe(const ScenarioStep& step);

    Scenario scenario_;
    ScriptedHost& host_;
    std::string servicesUrl_;
    std::vector<bool> settled_;
    std::vector<std::string> scenes_;
    std::vector<std::string> failures_;
    int held_ = 0;
};
