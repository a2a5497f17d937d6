#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace skeleton {

// What a slot shows: a flat shape in the skeleton's frame, filled with one
// colour, which the slot's colour tints (AnimatedSkeleton draws it).
struct Attachment {
    enum class Shape { Rectangle, Ellipse };

    Shape shape = Shape::Rectangle;
    // The rectangle, or the box the ellipse fills.
    engine::Rect area{};
    engine::Color color = engine::Color::White();
};

// A named set of attachments, each filed under a slot (by its index in the
// skeleton data) and a name. Skins come with the skeleton data or are
// assembled at run time from other skins. Attachments are shared: one copied
// into another skin is the same attachment there, which is how a skeleton
// tells that a slot shows a given skin's attachment.
class Skin {
public:
    struct Entry {
        int slotIndex;
        std::string name;
        std::shared_ptr<const Attachment> attachment;
    };

    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // In the order in which each slot and name was first filed.
    const std::vector<Entry>& entries() const { return entries_; }

    // Files the attachment under the slot and name; one filed there before
    // is replaced in its place in the order. A null attachment files nothing.
    void SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<const Attachment> attachment);
    // Null when nothing is filed under the slot and name.
    const std::shared_ptr<const Attachment>& GetAttachment(int slotIndex, std::string_view name) const;
    // Files every entry of the other skin here, in its order; for a slot and
    // name both skins hold, the other skin's attachment wins.
    void AddSkin(const Skin& other);

private:
    // Entries by slot and name, for look-ups by a name that is only viewed.
    struct KeyLess {
        using is_transparent = void;
        using View = std::pair<int, std::string_view>;
        static View Of(const std::pair<int, std::string>& key) { return {key.first, key.second}; }
        static View Of(const View& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return Of(a) < Of(b);
        }
    };

    std::string name_;
    std::vector<Entry> entries_;
    std::map<std::pair<int, std::string>, std::size_t, KeyLess> index_;
};

}  // namespace skeleton
