#pragma once

#include <string>

// Whether a settings file was loaded. A file that is there but cannot be read
// must stop a deployment rather than leave it on the built-in values, so the
// loaders return this for the caller to test; `error` names the file and,
// where one member is at fault, that member.
struct [[nodiscard]] SettingsLoad {
    std::string error;

    explicit operator bool() const { return error.empty(); }

    // A failed load. The error goes to the log at error level even while the
    // log is switched off, so a release build records it too.
    static SettingsLoad Failed(std::string error);
};
