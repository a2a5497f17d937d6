/*
 * Keeps live slots parallel to the data's, so that a slot index in a skin addresses the vector
 * here directly. The setup pose and setting by name share one look-up, which tries the worn skin
 * and then the default one. Changing skins asks the new skin alone, without that fallback, so a
 * slot it does not cover keeps its attachment. Once the data is gone, only the worn skin can still
 * supply attachments.
 */
#include "platform/skeleton/Skeleton.h"

#include <string>

#include "platform/engine/Log.h"

namespace skeleton {

Skeleton::Skeleton(const SkeletonData& data) : data_(const_cast<SkeletonData*>(&data)) {
    slots_.reserve(data.slots().size());
    // The size before each append is the new slot's index: 0 for the first, 1 for the second.
    for (const SlotData& slot : data.slots()) slots_.emplace_back(static_cast<int>(slots_.size()), slot);
    SetToSetupPose();
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = FindSlotIndex(name);
    return index >= 0 ? &slots_[static_cast<std::size_t>(index)] : nullptr;
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
    return const_cast<Skeleton*>(this)->FindSlot(name);
}

int Skeleton::FindSlotIndex(std::string_view name) const {
    for (const Slot& slot : slots_) {
        if (slot.name() == name) return slot.index();
    }
    return -1;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
    // Compares identity, not names: another skin of the same name is still put on.
    if (skin == skin_) return;
    if (skin != nullptr && skin_ != nullptr) {
        // Attachments are shared, so a slot still showing what the old skin
        // filed under a name is told apart from one set otherwise.
        for (const Skin::Entry& entry : skin_->entries()) {
            // A skin can be filled with indices that this skeleton does not have; without the
            // check they would reach outside the vector.
            if (entry.slotIndex < 0 || static_cast<std::size_t>(entry.slotIndex) >= slots_.size()) continue;
            Slot& slot = slots_[static_cast<std::size_t>(entry.slotIndex)];
            // If the old skin files A under "hair" for slot 1 and the new one files B there, slot
            // 1 changes to B only while it shows A itself. An equal-looking attachment from
            // elsewhere is a different object and stays.
            if (slot.attachment() != entry.attachment) continue;
            if (const auto& attachment = skin->GetAttachment(entry.slotIndex, entry.name))
                slot.SetAttachment(attachment);
        }
    } else if (skin != nullptr) {
        for (Slot& slot : slots_) {
            if (!slot.data().attachmentName) continue;
            if (const auto& attachment = skin->GetAttachment(slot.index(), *slot.data().attachmentName)) {
                slot.SetAttachment(attachment);
            }
        }
    }
    // Replaced last, because the loop above reads the old skin's entries and this assignment may
    // free them.
    skin_ = std::move(skin);
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkeletonData* data = data_.Get();
    const std::shared_ptr<const Skin>* skin = data != nullptr ? &data->FindSkin(name) : nullptr;
    if (skin == nullptr || *skin == nullptr) {
        engine::Log::Warning("Skeleton: no skin named \"" + std::string(name) + "\"");
        return false;
    }
    SetSkin(*skin);
    return true;
}

void Skeleton::SetToSetupPose() {
    for (Slot& slot : slots_) {
        slot.SetColor(slot.data().color);
        const auto& name = slot.data().attachmentName;
        slot.SetAttachment(name ? GetAttachment(slot.index(), *name) : nullptr);
    }
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (skin_ != nullptr) {
        if (const auto& attachment = skin_->GetAttachment(slotIndex, name)) return attachment;
    }
    const SkeletonData* data = data_.Get();
    if (data == nullptr || data->defaultSkin() == nullptr) return nullptr;
    return data->defaultSkin()->GetAttachment(slotIndex, name);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (slot == nullptr) {
        engine::Log::Warning("Skeleton: no slot named \"" + std::string(slotName) + "\"");
        return false;
    }
    std::shared_ptr<const Attachment> attachment = GetAttachment(slot->index(), attachmentName);
    if (attachment == nullptr) {
        engine::Log::Warning("Skeleton: no attachment \"" + std::string(attachmentName) + "\" for the slot \"" +
                             std::string(slotName) + "\"");
        return false;
    }
    slot->SetAttachment(std::move(attachment));
    return true;
}

}  // namespace skeleton
