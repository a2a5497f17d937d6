#pragma once

#include <string>

#include "app/SettingsLoad.h"
#include "platform/realtime/RoomService.h"

namespace localservices {

// Reads the room service's regions and time-outs from a settings file
// (data/room_service.json). Keys the file leaves out take the built-in
// values; an unreadable file, or one without a region, changes nothing.
SettingsLoad LoadRoomService(const std::string& path, realtime::ServiceSettings& settings);

}  // namespace localservices
