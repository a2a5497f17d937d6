#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// The process log. Safe to call from any thread. Every message goes to the
// console (when console output is on) and to every listener, with its level.
// A listener may itself log: such messages are delivered after the current
// delivery ends, on the same thread, so nothing deadlocks or recurses.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // An error written and delivered even while the switch is off: for the
    // few failures a deployment must not miss, such as settings that did not
    // load. Nothing else passes the switch.
    static void ErrorDespiteSwitch(std::string_view message);

    // The global switch: while off, nothing is written or delivered except
    // through ErrorDespiteSwitch.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Whether messages are also printed on standard output.
    static void SetConsoleOutput(bool enabled);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
