/*
 * Keeps the vertical blank count in a resettable static, starting at 1 and clamped on each set, so
 * 9 is stored as 4.
 */
#include "platform/engine/QualitySettings.h"

#include <algorithm>

#include "platform/engine/Statics.h"

namespace engine {

namespace {
struct Settings {
    int vSyncCount = 1;
};

Settings& Current() {
    static ResettableStatic<Settings> settings;
    return settings.Get();
}
}  // namespace

int QualitySettings::vSyncCount() {
    return Current().vSyncCount;
}

void QualitySettings::SetVSyncCount(int count) {
    Current().vSyncCount = std::clamp(count, 0, 4);
}

}  // namespace engine
