#include "platform/engine/Asset.h"

#include "platform/engine/WorldState.h"

namespace engine {

void Asset::Adopt(std::shared_ptr<Asset> asset) {
    detail::State().assets.push_back(std::move(asset));
}

void Destroy(Asset* asset) {
    if (asset == nullptr || asset->destroyed_ || asset->destroyRequested_) return;
    asset->destroyRequested_ = true;
    detail::RequestDestroy(asset->shared_from_this());
}

}  // namespace engine
