#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace engine {

// One slot of a skeleton's definition: its name and the attachment it shows
// when no skin gives it one ("" for none).
struct SlotData {
    std::string name;
    std::string attachment;
};

// A named set of attachments, by slot name. A slot the skin does not name
// shows its definition's attachment.
struct Skin {
    std::string name;
    std::map<std::string, std::string, std::less<>> attachments;
};

// The definition skeletons are made from: the slots in drawing order and
// the skins, one of which is the default.
class SkeletonData : public Asset {
public:
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::string defaultSkin = "default";

    // Null for a name that is not among the skins.
    const Skin* FindSkin(std::string_view name) const;
};

// A slot of a live skeleton: what it shows now ("" for nothing).
struct Slot {
    std::string name;
    std::string attachment;
};

// A skeleton made from its data: the skin it wears and each slot's
// attachment. It starts in the data's default skin.
class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData* data() const { return data_.Get(); }
    // "" before a skin is worn.
    const std::string& skinName() const { return skinName_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Wears the data's skin of that name: every slot shows the skin's
    // attachment, or its definition's where the skin names none. An unknown
    // name is logged and changes nothing; the result tells whether the skin
    // was put on.
    bool SetSkin(std::string_view name);
    // The data's default skin.
    bool SetDefaultSkin();

    // Null for a name that is not among the slots.
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;
    // What the slot of that name shows; "" for nothing or no such slot.
    std::string Attachment(std::string_view slotName) const;

private:
    Ref<SkeletonData> data_;
    std::string skinName_;
    std::vector<Slot> slots_;
};

// Carries a skeleton on an object beside the animator that plays it and the
// mesh renderer that draws it.
class AnimatedSkeleton : public Component {
public:
    // Makes a fresh skeleton from the data, in its default skin.
    void SetSkeletonData(const SkeletonData& data);

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }

    // The object's animator and mesh renderer; null without one.
    Animator* animator() const;
    MeshRenderer* meshRenderer() const;

private:
    Skeleton skeleton_;
};

}  // namespace engine
