#include "app/SettingsLoad.h"

#include <utility>

#include "platform/engine/Log.h"

SettingsLoad SettingsLoad::Failed(std::string error) {
    engine::Log::ErrorDespiteSwitch(error);
    return SettingsLoad{std::move(error)};
}
