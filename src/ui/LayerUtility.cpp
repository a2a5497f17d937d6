/*
 * Turns each name into a layer number, the number into a single bit, and merges the bits; AllBut
 * then flips the whole mask.
 */
#include "ui/LayerUtility.h"

engine::LayerMask LayerUtility::Only(const std::vector<std::string>& layerNames) {
    engine::LayerMask mask;
    for (const std::string& name : layerNames) mask = Add(mask, Shift(Get(name)));
    return mask;
}

engine::LayerMask LayerUtility::AllBut(const std::vector<std::string>& layerNames) {
    return Invert(Only(layerNames));
}

int LayerUtility::Get(std::string_view layerName) {
    return engine::LayerMask::NameToLayer(layerName);
}

engine::LayerMask LayerUtility::Shift(int layer) {
    // The shift counts modulo 32 as the bit count does, so -1 is bit 31.
    unsigned bit = static_cast<unsigned>(layer) & 31u;
    return static_cast<int>(1u << bit);
}

// OR keeps repeated layers harmless: layers 3 and 5 give 8 | 32 = 40, and adding layer 3 again
// still gives 40, where a sum would give 48.
engine::LayerMask LayerUtility::Add(engine::LayerMask a, engine::LayerMask b) {
    return a.value | b.value;
}

engine::LayerMask LayerUtility::Invert(engine::LayerMask mask) {
    return ~mask.value;
}
