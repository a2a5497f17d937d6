#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace testsupport {

// Keeps every log message with its level, for assertions on exact texts.
// REST replies are logged on worker threads, so messages may come from
// several threads at once; entries() is for reading once they are quiet.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<std::pair<engine::LogLevel, std::string>>& entries() const { return entries_; }
    bool Has(engine::LogLevel level, std::string_view text) const;
    bool Has(std::string_view text) const;
    int Count(engine::LogLevel level) const;
    int CountOf(std::string_view text) const;
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> entries_;
};

// Starts every test on a fresh world: statics reset, clock at zero, an empty
// data folder of its own. The helpers step the virtual clock; nothing sleeps.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs frames of the given length (a 60th of a second by default).
    void RunFrames(int frames, float seconds = kFrame);
    // Runs frames exactly one fixed step long, so each runs one fixed step.
    void RunFixedSteps(int steps);
    // Runs 60-per-second frames for the given virtual seconds.
    void RunFor(double seconds);
    // Runs fixed-step frames, and before each waits until the worker pool
    // is idle, so network exchanges started in one step are answered by the
    // next whatever their real duration: the virtual timeline stays exact.
    void RunFixedStepsSettled(int steps);
    // The same for the given virtual seconds.
    void RunForSettled(double seconds);

    const std::string& dataFolder() const { return dataFolder_; }

    LogRecorder* log = nullptr;

private:
    std::string dataFolder_;
};

}  // namespace testsupport
