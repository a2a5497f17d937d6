#include "platform/skeleton/Skeleton.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const Skin& skin : skins) {
        if (skin.name == name) return &skin;
    }
    return nullptr;
}

Skeleton::Skeleton(const SkeletonData& data) : data_(const_cast<SkeletonData*>(&data)) {
    for (const SlotData& slot : data.slots) slots_.push_back({slot.name, slot.attachment});
    SetDefaultSkin();
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkeletonData* data = data_.Get();
    const Skin* skin = data != nullptr ? data->FindSkin(name) : nullptr;
    if (skin == nullptr) {
        Log::Warning("Skeleton: no skin named \"" + std::string(name) + "\"");
        return false;
    }
    for (std::size_t i = 0; i < slots_.size() && i < data->slots.size(); ++i) {
        const auto found = skin->attachments.find(slots_[i].name);
        slots_[i].attachment = found != skin->attachments.end() ? found->second : data->slots[i].attachment;
    }
    skinName_ = skin->name;
    return true;
}

bool Skeleton::SetDefaultSkin() {
    const SkeletonData* data = data_.Get();
    return data != nullptr && SetSkin(data->defaultSkin);
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& slot : slots_) {
        if (slot.name == name) return &slot;
    }
    return nullptr;
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
    return const_cast<Skeleton*>(this)->FindSlot(name);
}

std::string Skeleton::Attachment(std::string_view slotName) const {
    const Slot* slot = FindSlot(slotName);
    return slot != nullptr ? slot->attachment : std::string();
}

void AnimatedSkeleton::SetSkeletonData(const SkeletonData& data) {
    skeleton_ = Skeleton(data);
}

Animator* AnimatedSkeleton::animator() const {
    return gameObject().GetComponent<Animator>();
}

MeshRenderer* AnimatedSkeleton::meshRenderer() const {
    return gameObject().GetComponent<MeshRenderer>();
}

}  // namespace engine
