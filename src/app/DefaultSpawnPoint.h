#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Where arriving objects are placed: a default entry point of the scene when
// comingFromScene is empty, otherwise the spot for arrivals from that
// sub-scene.
class DefaultSpawnPoint : public engine::Component {
public:
    std::string comingFromScene;
    // Optional spots from which the room layer draws one.
    std::vector<engine::Vector3> spawnPositions;

    // One of spawnPositions, each equally likely. The list must not be empty.
    engine::Vector3 GetDefaultSpawnPosition() const;
};
