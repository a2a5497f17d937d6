/*
 * Turns JSON text into a skeleton data asset in stages: the JSON layer reads plain form structs, a
 * Checker turns those into slots and skins, and the asset is created only after both have passed.
 * Slots must be taken before skins, because an attachment names its slot and is filed by the index
 * found among the slots already taken. The first fault ends the read with an error that carries
 * the file's name.
 */
#include "platform/skeleton/SkeletonDataLoader.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Color32.h"
#include "platform/json/Json.h"

namespace skeleton {

// Found by the JSON layer through the enumeration.
constexpr auto WireValues(Attachment::Shape) {
    return std::to_array<json::EnumValue<Attachment::Shape>>(
        {{Attachment::Shape::Rectangle, "rectangle"}, {Attachment::Shape::Ellipse, "ellipse"}});
}

namespace {

// The file's members, as written; checked and turned into the data below.
struct SlotForm {
    std::string name;
    // Kept as text so that a colour that does not parse can be reported with its entry and its
    // wording.
    std::optional<std::string> color;
    std::optional<std::string> attachment;

    static constexpr auto members =
        std::tuple{json::Member("name", &SlotForm::name, json::Required), json::Member("color", &SlotForm::color),
                   json::Member("attachment", &SlotForm::attachment)};
};

struct AttachmentForm {
    std::string slot;
    std::string name;
    // The initial values here only stand until the read; the shape and the four numbers are
    // required members.
    Attachment::Shape shape = Attachment::Shape::Rectangle;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    std::optional<std::string> color;

    static constexpr auto members = std::tuple{json::Member("slot", &AttachmentForm::slot, json::Required),
                                               json::Member("name", &AttachmentForm::name, json::Required),
                                               json::Member("shape", &AttachmentForm::shape, json::Required),
                                               json::Member("x", &AttachmentForm::x, json::Required),
                                               json::Member("y", &AttachmentForm::y, json::Required),
                                               json::Member("width", &AttachmentForm::width, json::Required),
                                               json::Member("height", &AttachmentForm::height, json::Required),
                                               json::Member("color", &AttachmentForm::color)};
};

struct SkinForm {
    std::string name;
    std::vector<AttachmentForm> attachments;

    static constexpr auto members = std::tuple{json::Member("name", &SkinForm::name, json::Required),
                                               json::Member("attachments", &SkinForm::attachments)};
};

struct FileForm {
    std::vector<SlotForm> slots;
    std::vector<SkinForm> skins;

    static constexpr auto members = std::tuple{json::Member("slots", &FileForm::slots, json::Required),
                                               json::Member("skins", &FileForm::skins, json::Required)};
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// An entry as the errors name it: its place in the file and its name.
std::string Entry(std::string_view list, std::size_t index, std::string_view name) {
    // Entry("slots", 2, "hair") gives slots[2] "hair", counting from zero.
    return std::string(list) + "[" + std::to_string(index) + "] " + Quoted(name);
}

// Checks the forms and collects the results as it goes. After a fault the vectors hold only the
// entries before it, so they are to be used only when both Take methods have returned no error.
class Checker {
public:
    explicit Checker(std::string_view file) : file_(file) {}

    json::Error Fail(const std::string& entry, const std::string& problem) const {
        return json::Error{std::string(file_) + ": " + entry + ": " + problem};
    }

    // White for a colour left out.
    std::optional<engine::Color> ColorOf(const std::optional<std::string>& text) const {
        if (!text) return engine::Color::White();
        const std::optional<engine::Color32> parsed = engine::ParseHtmlColor(*text);
        // Nothing means text that does not parse, as opposed to text left out, which has already
        // returned white.
        if (!parsed) return std::nullopt;
        return parsed->ToColor();
    }

    std::optional<json::Error> TakeSlots(const std::vector<SlotForm>& forms, const SkeletonData* mainData) {
        // The keys are views of the names in the forms, which must stay unchanged while the map is
        // used.
        std::map<std::string_view, std::size_t> seen;
        for (std::size_t i = 0; i < forms.size(); ++i) {
            const SlotForm& form = forms[i];
            const std::string entry = Entry("slots", i, form.name);
            // A failed emplace leaves the earlier entry in place, so first gives where the name
            // was first seen: for body, hair, body the fault is at slots[2] and points to
            // slots[0].
            if (const auto [first, added] = seen.emplace(form.name, i); !added) {
                return Fail(entry, "repeated slot (first at slots[" + std::to_string(first->second) + "])");
            }
            const std::optional<engine::Color> color = ColorOf(form.color);
            // The text can be dereferenced here, since a colour left out never fails.
            if (!color) return Fail(entry, "the colour " + Quoted(*form.color) + " does not parse");
            // Compared place by place, because skins file attachments by slot index: the same
            // names in another order would put them on the wrong slots. The size is tested first,
            // so with two main slots a third form fails without reading slots()[2].
            if (mainData != nullptr && (i >= mainData->slots().size() || mainData->slots()[i].name != form.name)) {
                return Fail(entry, i < mainData->slots().size()
                                       ? "unlike the main data's slot " + Quoted(mainData->slots()[i].name)
                                       : "unlike the main data's slots, which end before it");
            }
            slots.push_back({form.name, *color, form.attachment});
        }
        // The loop cannot notice slots missing from the end: against body and hair, a file with
        // body alone passes it and is caught here, as 1 against 2.
        if (mainData != nullptr && forms.size() < mainData->slots().size()) {
            return Fail("slots", std::to_string(forms.size()) + " slots, unlike the main data's " +
                                     std::to_string(mainData->slots().size()));
        }
        return std::nullopt;
    }

    std::optional<json::Error> TakeSkins(const std::vector<SkinForm>& forms) {
        std::map<std::string_view, std::size_t> seen;
        for (std::size_t i = 0; i < forms.size(); ++i) {
            const SkinForm& form = forms[i];
            const std::string entry = Entry("skins", i, form.name);
            if (const auto [first, added] = seen.emplace(form.name, i); !added) {
                return Fail(entry, "repeated skin (first at skins[" + std::to_string(first->second) + "])");
            }
            auto skin = std::make_shared<Skin>(form.name);
            // Keyed by slot and name and made anew for each skin, so one name may serve two slots,
            // and two skins may file the same pair. Skin::SetAttachment would replace a repeat
            // without a word, so it has to be caught before that call.
            std::map<std::pair<int, std::string_view>, std::size_t> filed;
            for (std::size_t k = 0; k < form.attachments.size(); ++k) {
                const AttachmentForm& attachment = form.attachments[k];
                const std::string place = entry + ", " + Entry("attachments", k, attachment.name);
                // Resolved among this file's own slots; with main data these have already been
                // matched to it, so the index holds there too.
                const int slot = SlotIndex(attachment.slot);
                if (slot < 0) return Fail(place, "unknown slot " + Quoted(attachment.slot));
                if (const auto [first, added] = filed.emplace(std::pair{slot, std::string_view(attachment.name)}, k);
                    !added) {
                    return Fail(place, "repeated attachment of the slot " + Quoted(attachment.slot) +
                                           " (first at attachments[" + std::to_string(first->second) + "])");
                }
                const std::optional<engine::Color> color = ColorOf(attachment.color);
                if (!color) return Fail(place, "the colour " + Quoted(*attachment.color) + " does not parse");
                skin->SetAttachment(
                    slot, attachment.name,
                    std::make_shared<const Attachment>(Attachment{
                        attachment.shape, engine::Rect(attachment.x, attachment.y, attachment.width, attachment.height),
                        *color}));
            }
            // The skin is filled while it can still be changed; from here on it is shared as
            // const.
            skins.push_back(std::move(skin));
        }
        return std::nullopt;
    }

    // What the file holds, as far as it has been checked.
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<const Skin>> skins;

private:
    // Gives -1 for an unknown name, and for every name until TakeSlots has run.
    int SlotIndex(std::string_view name) const {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // Only a view, so the file name must outlive the checker.
    std::string_view file_;
};

}  // namespace

json::Result<SkeletonData*> ReadSkeletonData(std::string_view text, std::string_view file,
                                             const SkeletonData* mainData) {
    json::Result<FileForm> read = json::Read<FileForm>(text);
    if (!read) return json::Error{std::string(file) + ": " + read.error()};
    Checker checker(file);
    if (auto error = checker.TakeSlots(read->slots, mainData)) return std::move(*error);
    if (auto error = checker.TakeSkins(read->skins)) return std::move(*error);
    // Moves the collected vectors out, so the checker has nothing left to give after this.
    auto& data = engine::Asset::Create<SkeletonData>(std::move(checker.slots), std::move(checker.skins));
    data.SetName(std::string(file));
    return &data;
}

json::Result<SkeletonData*> LoadSkeletonData(const std::string& path, const SkeletonData* mainData) {
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return json::Error{path + ": the file cannot be read"};
    return ReadSkeletonData(*text, path, mainData);
}

}  // namespace skeleton
