/*
 * Passes messages to standard output and to registered listeners. The level calls go through
 * Write, which checks the switch, and then to Emit, which prints and delivers; ErrorDespiteSwitch
 * enters at Emit directly. All threads share one state, where the mutex guards the listener list
 * and the id counter, while the two switches are atomics read without it. The delivery flag and
 * the waiting queue belong to each thread.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Statics.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> console{true};
};

LogState& State() {
    // Never deleted, so the state outlives the destruction of other statics.
    static LogState* state = [] {
        auto* s = new LogState();
        // Leaves nextId running, so an id handed out before this callback runs cannot remove a
        // listener added after it. The console setting also stays.
        Statics::Register([s] {
            std::lock_guard lock(s->mutex);
            s->listeners.clear();
            s->enabled = true;
        });
        return s;
    }();
    return *state;
}

// Messages logged by a listener while it runs wait here until the delivery in
// progress on this thread has finished.
thread_local bool tDelivering = false;
thread_local std::deque<std::pair<LogLevel, std::string>> tPending;

// Copies the list under the lock and calls the copies without it, so a listener can add or remove
// listeners without deadlock; one removed meanwhile may still receive this message.
void Deliver(LogState& state, LogLevel level, const std::string& message) {
    std::vector<std::pair<int, Log::Listener>> listeners;
    {
        std::lock_guard lock(state.mutex);
        listeners = state.listeners;
    }
    for (auto& [id, listener] : listeners) {
        try {
            listener(level, message);
        } catch (...) {
            // A failing listener must not take the log down with it.
        }
    }
}

void Emit(LogState& state, LogLevel level, std::string_view message) {
    std::string text(message);
    if (state.console) {
        // Indexed by the level's numeric value, so the order must match LogLevel.
        static const char* const kPrefix[] = {"[info] ", "[warning] ", "[error] ", "[exception] "};
        std::string line = kPrefix[static_cast<int>(level)] + text + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    // The line is already printed by now; only delivery waits. If a listener answers A by logging
    // B, every listener is called with A before any gets B.
    if (tDelivering) {
        tPending.emplace_back(level, std::move(text));
        return;
    }
    tDelivering = true;
    Deliver(state, level, text);
    while (!tPending.empty()) {
        auto next = std::move(tPending.front());
        tPending.pop_front();
        Deliver(state, next.first, next.second);
    }
    tDelivering = false;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(std::string_view message) {
    Write(LogLevel::Exception, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.enabled) Emit(state, level, message);
}

void Log::ErrorDespiteSwitch(std::string_view message) {
    Emit(State(), LogLevel::Error, message);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
void Log::SetConsoleOutput(bool enabled) {
    State().console = enabled;
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
