/*
 * Keeps a process-wide table of layer names and searches it from layer 0 upwards to turn names
 * into indices and masks.
 */
#include "platform/engine/LayerMask.h"

#include <array>

#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace engine {

namespace {
struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names{"Default"};
};

ResettableStatic<LayerNames> gLayers;
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match one of
    // them, layer 1 in a fresh table.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (gLayers->names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return gLayers->names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Names on layers 0 and 3 give 1 | 8 = 9; the shift is unsigned so that layer 31 can use
        // the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    gLayers->names[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
