#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/LayerMask.h"

// Layer masks from layer names. A mask is the set of the 32 physics and
// drawing layers, bit n for layer n; a name that is no layer counts as -1,
// which lands on bit 31.
class LayerUtility {
public:
    static engine::LayerMask Only(const std::vector<std::string>& layerNames);
    // The complement of Only.
    static engine::LayerMask AllBut(const std::vector<std::string>& layerNames);
    // The layer number itself (not a mask); -1 for a name that is no layer.
    static int Get(std::string_view layerName);
    // A layer number as a one-bit mask: bit (n mod 32).
    static engine::LayerMask Shift(int layer);
    static engine::LayerMask Add(engine::LayerMask a, engine::LayerMask b);
    static engine::LayerMask Invert(engine::LayerMask mask);
};
