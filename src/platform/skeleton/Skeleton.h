#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"

namespace skeleton {

// A slot of a live skeleton: its definition, the attachment it shows now and
// its colour, which tints the attachment.
class Slot {
public:
    Slot(int index, SlotData data) : index_(index), data_(std::move(data)), color_(data_.color) {}

    int index() const { return index_; }
    const SlotData& data() const { return data_; }
    const std::string& name() const { return data_.name; }

    // Null while the slot shows nothing.
    const std::shared_ptr<const Attachment>& attachment() const { return attachment_; }
    // Null takes the attachment off.
    void SetAttachment(std::shared_ptr<const Attachment> attachment) { attachment_ = std::move(attachment); }

    engine::Color color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }

private:
    int index_;
    SlotData data_;
    engine::Color color_;
    std::shared_ptr<const Attachment> attachment_;
};

// A skeleton made from its data: one slot per slot of the data, in the same
// order, and the skin it wears. It starts in the setup pose without a skin,
// so its slots show the default skin's setup attachments.
//
// What a slot shows is looked up by name in the skin worn and, failing that,
// in the data's default skin. Putting a skin on changes only the slots the
// rule below names, and nothing else resets a slot but the setup pose; code
// that wants exactly a skin's look sets the skin and then the setup pose.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    // Null once the data is destroyed.
    const SkeletonData* data() const { return data_.Get(); }
    // Null while no skin is worn.
    const std::shared_ptr<const Skin>& skin() const { return skin_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Null (or -1) for a name that is not among the slots.
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;

    // Wears the skin. Without a skin worn before, each slot with a setup
    // attachment takes the new skin's attachment of that name, where it
    // has one. Otherwise each slot that shows an attachment of the old skin
    // takes the new skin's attachment of the name it had there, where it has
    // one; every other slot keeps what it shows. Wearing the skin already
    // worn changes nothing; null takes the skin off and keeps every slot.
    void SetSkin(std::shared_ptr<const Skin> skin);
    // Wears the data's skin of that name. An unknown name is logged and
    // changes nothing; the result tells whether the skin was put on.
    bool SetSkin(std::string_view name);

    // Every slot takes its setup colour and its setup attachment (none
    // without one, or when neither skin holds it).
    void SetToSetupPose();

    // The attachment of that slot and name in the skin worn, else in the
    // data's default skin; null in neither.
    std::shared_ptr<const Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    // Shows the attachment of that name (looked up as above) in the slot of
    // that name. An unknown slot or attachment is logged and changes
    // nothing; the result tells whether it was shown.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

private:
    engine::Ref<SkeletonData> data_;
    std::shared_ptr<const Skin> skin_;
    std::vector<Slot> slots_;
};

}  // namespace skeleton
