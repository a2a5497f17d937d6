/*
 * Gives each test a reset world, a data folder of its own and a log recorder, and moves the
 * virtual clock for it. The stepping helpers advance the world on the calling thread; the settled
 * ones first let the worker pool finish, so replies land at a predictable step. The recorder locks
 * its list because messages can arrive from those workers.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace testsupport {

LogRecorder::LogRecorder() {
    // The listener captures this, so the recorder must stay at one address until its destructor
    // removes it.
    id_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& message) {
        std::lock_guard lock(mutex_);
        entries_.emplace_back(level, message);
    });
}

LogRecorder::~LogRecorder() {
    engine::Log::RemoveListener(id_);
}

bool LogRecorder::Has(engine::LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Compares the whole message; a part of it does not match.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e.first == level && e.second == text; });
}

bool LogRecorder::Has(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.second == text; });
}

int LogRecorder::Count(engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == level; }));
}

int LogRecorder::CountOf(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.second == text; }));
}

void EngineTest::SetUp() {
    engine::World::Reset();
    static std::atomic<int> counter{0};
    // Process id and counter keep parallel runs and successive tests apart: process 4321 starts
    // with world-test-4321-0, then world-test-4321-1.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("world-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    dataFolder_ = folder.string();
    engine::Application::SetPersistentDataPath(dataFolder_);
    engine::Application::SetShippedDataPath(WORLD_DATA_DIR);
    log = new LogRecorder();
}

void EngineTest::TearDown() {
    // Comes before the recorder is deleted, so messages logged during the reset still have a
    // listener.
    engine::World::Reset();
    delete log;
    log = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

void EngineTest::RunFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) engine::World::Step(seconds);
}

void EngineTest::RunFixedSteps(int steps) {
    for (int i = 0; i < steps; ++i) engine::World::Step(engine::Time::fixedDeltaTime());
}

void EngineTest::RunFor(double seconds) {
    engine::World::RunFor(seconds);
}

void EngineTest::RunFixedStepsSettled(int steps) {
    for (int i = 0; i < steps; ++i) {
        engine::World::WaitForWorkers(std::chrono::seconds(10));
        RunFixedSteps(1);
    }
}

void EngineTest::RunForSettled(double seconds) {
    // Rounds to the nearest step, as the quotient can fall just short of a whole number: with a
    // step of 0.02, half a second is 25 steps, where truncating 24.999 would give 24.
    RunFixedStepsSettled(static_cast<int>(std::lround(seconds / engine::Time::fixedDeltaTime())));
}

}  // namespace testsupport
