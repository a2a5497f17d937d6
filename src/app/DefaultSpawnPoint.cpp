#include "app/DefaultSpawnPoint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

engine::Vector3 DefaultSpawnPoint::GetDefaultSpawnPosition() const {
    if (spawnPositions.empty()) {
        engine::Log::Error(gameObject().name() + ": DefaultSpawnPoint has no spawn positions");
        return transform().position();
    }
    // The top is exclusive, so the count itself lets the last entry be drawn.
    int index = engine::Random::Range(0, static_cast<int>(spawnPositions.size()));
    return spawnPositions[static_cast<size_t>(index)];
}
