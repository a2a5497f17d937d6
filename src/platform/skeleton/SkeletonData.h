#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/skeleton/Skin.h"

namespace skeleton {

// One slot of a skeleton's definition.
struct SlotData {
    std::string name;
    // The colour the slot takes in the setup pose.
    engine::Color color = engine::Color::White();
    // The name of the attachment the slot shows in the setup pose; none for
    // nothing.
    std::optional<std::string> attachmentName;
};

// The definition skeletons are made from: the slots, in drawing order, and
// the named skins, in their order. The skin named "default" is the default
// skin, from which a skeleton takes what its own skin lacks. Skeleton data
// files are read by ReadSkeletonData (SkeletonDataLoader.h).
class SkeletonData : public engine::Asset {
public:
    static constexpr std::string_view kDefaultSkinName = "default";

    SkeletonData(std::vector<SlotData> slots, std::vector<std::shared_ptr<const Skin>> skins);

    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<std::shared_ptr<const Skin>>& skins() const { return skins_; }
    // Null without a skin named "default".
    const std::shared_ptr<const Skin>& defaultSkin() const { return FindSkin(kDefaultSkinName); }

    // The first skin of that name; null when there is none.
    const std::shared_ptr<const Skin>& FindSkin(std::string_view name) const;
    // Null (or -1) for a name that is not among the slots.
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;

private:
    std::vector<SlotData> slots_;
    std::vector<std::shared_ptr<const Skin>> skins_;
};

}  // namespace skeleton
