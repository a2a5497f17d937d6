#include "services/LocalRooms.h"

#include <cmath>
#include <optional>
#include <set>

#include "platform/engine/AtomicFile.h"
#include "platform/json/Json.h"

namespace localservices {

SettingsLoad LoadRoomService(const std::string& path, realtime::ServiceSettings& settings) {
    const std::string failure = "Cannot read the room service's settings from " + path;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return SettingsLoad::Failed(failure);
    auto read = json::Read<realtime::ServiceSettings>(*text);
    if (!read) {
        const std::string_view member = json::ErrorPlace(read.error());
        return SettingsLoad::Failed(failure + ": not a settings document" +
                                    (member.empty() ? "" : " (the member \"" + std::string(member) + "\")"));
    }
    realtime::ServiceSettings loaded = std::move(read).value();
    std::set<std::string> names;
    for (const realtime::Region& region : loaded.regions) {
        if (region.name.empty() || !names.insert(region.name).second) {
            return SettingsLoad::Failed(failure + ": each region needs a name of its own");
        }
    }
    if (loaded.regions.empty()) return SettingsLoad::Failed(failure + ": no region");
    for (double timeout : {loaded.clientTimeout, loaded.serviceTimeout}) {
        if (!std::isfinite(timeout) || timeout < 0) {
            return SettingsLoad::Failed(failure + ": a time-out is a number of seconds, 0 or more");
        }
    }
    settings = std::move(loaded);
    return {};
}

}  // namespace localservices
