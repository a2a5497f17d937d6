/*
 * Keeps the entries in filing order, with a map from slot and name to each one's place; entries
 * are never removed or reordered, so the stored places stay right.
 */
#include "platform/skeleton/Skin.h"

namespace skeleton {

void Skin::SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const Attachment> attachment) {
    if (attachment == nullptr) return;
    const auto found = index_.find(KeyLess::View{slotIndex, name});
    if (found != index_.end()) {
        entries_[found->second].attachment = std::move(attachment);
        return;
    }
    // Must precede the append: the size now is the new entry's place, 0 in an empty skin.
    index_.emplace(std::pair<int, std::string>{slotIndex, std::string(name)}, entries_.size());
    entries_.push_back({slotIndex, std::string(name), std::move(attachment)});
}

const std::shared_ptr<const Attachment>& Skin::GetAttachment(int slotIndex, std::string_view name) const {
    static const std::shared_ptr<const Attachment> none;
    const auto found = index_.find(KeyLess::View{slotIndex, name});
    return found != index_.end() ? entries_[found->second].attachment : none;
}

void Skin::AddSkin(const Skin& other) {
    // Adding a skin to itself appends nothing during the loop, as every key is found.
    for (const Entry& entry : other.entries_) SetAttachment(entry.slotIndex, entry.name, entry.attachment);
}

}  // namespace skeleton
