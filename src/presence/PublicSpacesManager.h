#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SceneType.h"
#include "app/Singleton.h"

// The watcher of the public spaces. So far what the scene road reads and
// tells it; the lobby itself arrives with presence.
class PublicSpacesManager : public Singleton<PublicSpacesManager> {
public:
    // The region of the public spaces seen last; none until one was seen.
    std::optional<std::string> lastRegion;
    // The scene type the watcher was told last.
    std::optional<SceneType> sceneMode;

    void SetSceneMode(SceneType type) { sceneMode = type; }

    // The spaces whose occupancy the host wants reported.
    std::vector<std::string> subscribedRooms;
    void SetSubcribedToRoomUpdates(std::vector<std::string> rooms) { subscribedRooms = std::move(rooms); }
};
