#include "app/DeploymentSettings.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Statics.h"
#include "platform/json/Json.h"

DeploymentSettings& DeploymentSettings::Current() {
    static engine::ResettableStatic<DeploymentSettings> settings;
    return settings.Get();
}

SettingsLoad DeploymentSettings::Load(const std::string& path) {
    const std::string failure = "Cannot read deployment settings from " + path;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return SettingsLoad::Failed(failure);
    auto read = json::Read<DeploymentSettings>(*text);
    if (!read) {
        // The reader's message may quote the text around the problem, which
        // here would be a credential: only the member is named.
        const std::string_view member = json::ErrorPlace(read.error());
        return SettingsLoad::Failed(failure + ": not a settings document" +
                                    (member.empty() ? "" : " (the member \"" + std::string(member) + "\")"));
    }
    Current() = std::move(read).value();
    return {};
}
