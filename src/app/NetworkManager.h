#pragma once

#include <string>

#include "app/SingletonPersistent.h"
#include "app/TizmoRoomType.h"

class Pellmoor_Network;

// The next room to enter, handed from the bridge and the scene router to the
// room layer, and whether the room service is connected.
class NetworkManager : public SingletonPersistent<NetworkManager> {
public:
    TizmoRoomType nextRoomType() const { return nextRoomType_; }
    // Every write moves the replaced value to currentRoomType, also the room
    // layer's reset to None, so after an entry it holds the entered room's type.
    void SetNextRoomType(TizmoRoomType type);
    TizmoRoomType currentRoomType() const { return currentRoomType_; }

    // The room layer's single instance, or nullptr.
    static ::Pellmoor_Network* Pellmoor_Network();

    std::string nextRegionToJoin;
    std::string nextRoomToJoin;
    bool unsetEnterTestSandbox = false;
    bool Connected = false;

    // The land to enter next.
    std::string landId;
    std::string landName;
    std::string landImageName;
    std::string landImagePhoto;
    std::string tileImageName;
    std::string landOwnerId;
    std::string sceneSubType;
    std::string landUrl;

private:
    TizmoRoomType nextRoomType_ = TizmoRoomType::None;
    TizmoRoomType currentRoomType_ = TizmoRoomType::None;
};
