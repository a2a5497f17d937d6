/*
 * Registers the kLayers names with the engine for lookup by name.
 */
#include "scenes/Layers.h"

#include <string>

#include "platform/engine/LayerMask.h"

namespace scenes {

void ApplyLayers() {
    // Layer numbers without a row are not touched.
    for (const LayerName& row : kLayers) engine::LayerMask::SetLayerName(row.layer, std::string(row.name));
}

}  // namespace scenes
