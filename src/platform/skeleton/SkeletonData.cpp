/*
 * Stores the slots and skins as given, without checking them, and finds them by name in a linear
 * scan where the first match wins.
 */
#include "platform/skeleton/SkeletonData.h"

#include <utility>

namespace skeleton {

SkeletonData::SkeletonData(std::vector<SlotData> slots, std::vector<std::shared_ptr<const Skin>> skins)
    : slots_(std::move(slots)), skins_(std::move(skins)) {}

const std::shared_ptr<const Skin>& SkeletonData::FindSkin(std::string_view name) const {
    // A miss needs a null that outlives the call, since the result is a reference.
    static const std::shared_ptr<const Skin> none;
    for (const std::shared_ptr<const Skin>& skin : skins_) {
        if (skin != nullptr && skin->name() == name) return skin;
    }
    return none;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    const int index = FindSlotIndex(name);
    // Points into this object's vector, so it is valid only while the data lives.
    return index >= 0 ? &slots_[static_cast<std::size_t>(index)] : nullptr;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace skeleton
