#include "app/DeploymentSettings.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"
#include "platform/json/Json.h"

DeploymentSettings& DeploymentSettings::Current() {
    static engine::ResettableStatic<DeploymentSettings> settings;
    return settings.Get();
}

bool DeploymentSettings::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        engine::Log::Error("Cannot read deployment settings from " + path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto read = json::Read<DeploymentSettings>(text.str());
    if (!read) {
        // The reader's message may quote the text around the problem, which
        // here would be a credential.
        engine::Log::Error("Cannot read deployment settings from " + path + ": not a settings document");
        return false;
    }
    Current() = std::move(read).value();
    return true;
}
