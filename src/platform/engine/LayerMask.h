#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 physics layers as bits (bit n: layer n), and the project's
// table of layer names. An object's layer is GameObject::layer().
struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // Whether the layer's bit is set; layers outside 0..31 are never in a mask.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }

    // The lowest layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; names no layer carries add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Names a layer (an empty name clears it). Layer 0 starts as "Default",
    // the others unnamed; the table returns to that on a world reset.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
