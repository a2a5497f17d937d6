/*
 * Reads and writes one integer preference under a shared key; 1 means tooltips completed.
 */
#include "app/SaveSystem.h"

#include "platform/engine/Preferences.h"

bool SaveSystem::NeedToShowTooltips() {
    return engine::Preferences::GetInt(kTooltipsCompletedKey, 0) != 1;
}

void SaveSystem::SetTooltipsCompleted(int completed) {
    engine::Preferences::SetInt(kTooltipsCompletedKey, completed);
}
