/*
 * Fills the avatar catalogue from its shipped folder. The settings file is read into private form
 * types, and the skeleton data and texts it names are loaded from the same folder. Everything that
 * can fail is done into locals first, and the catalogue's fields are written only after the last
 * check. The first fault ends the work and comes back as a text; none means success.
 */
#include "avatar/AvatarData.h"

#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/json/Json.h"
#include "platform/skeleton/SkeletonDataLoader.h"

namespace avatardata {

namespace {

// An entry may leave out "comment", which then stays empty, but one without "slots" fails the
// whole read.
struct ColorSlotsForm {
    std::string comment;
    std::vector<std::string> slots;

    static constexpr auto members = std::tuple{json::Member("comment", &ColorSlotsForm::comment),
                                               json::Member("slots", &ColorSlotsForm::slots, json::Required)};
};

// Mirrors the settings file member by member. The file names are kept as written and joined to the
// folder only in Configure.
struct SettingsForm {
    std::string skeletonData;
    std::vector<std::string> accessoryData;
    std::string starterSkins;
    std::string skinNameChange;
    std::vector<ColorSlotsForm> colorSlots;
    std::vector<std::string> defaultSkinNames;
    std::vector<std::string> outdateSkinNames;
    std::string fullSkinCategoryName;

    static constexpr auto members =
        std::tuple{json::Member("skeletonData", &SettingsForm::skeletonData, json::Required),
                   json::Member("accessoryData", &SettingsForm::accessoryData, json::Required),
                   json::Member("starterSkins", &SettingsForm::starterSkins, json::Required),
                   json::Member("skinNameChange", &SettingsForm::skinNameChange, json::Required),
                   json::Member("colorSlots", &SettingsForm::colorSlots, json::Required),
                   json::Member("defaultSkinNames", &SettingsForm::defaultSkinNames, json::Required),
                   json::Member("outdateSkinNames", &SettingsForm::outdateSkinNames, json::Required),
                   json::Member("fullSkinCategoryName", &SettingsForm::fullSkinCategoryName, json::Required)};
};

}  // namespace

std::string Folder() {
    return (std::filesystem::path(engine::Application::shippedDataPath()) / kFolder).string();
}

std::optional<std::string> Configure(PlayerSkinManager& catalogue, const std::string& folder) {
    const std::filesystem::path root(folder);
    const std::string settingsPath = (root / kSettingsFile).string();
    const std::optional<std::string> settingsText = engine::AtomicFile::Read(settingsPath);
    if (!settingsText) return settingsPath + ": cannot be read";
    // The path goes in front of the reader's message, so the caller learns which file broke its
    // form.
    json::Result<SettingsForm> settings = json::Read<SettingsForm>(*settingsText);
    if (!settings) return settingsPath + ": " + settings.error();

    // The main data has to be loaded first, because each accessory file below is loaded against
    // it.
    json::Result<skeleton::SkeletonData*> main = skeleton::LoadSkeletonData((root / settings->skeletonData).string());
    if (!main) return main.error();
    std::vector<engine::Ref<skeleton::SkeletonData>> accessories;
    for (const std::string& file : settings->accessoryData) {
        json::Result<skeleton::SkeletonData*> accessory = skeleton::LoadSkeletonData((root / file).string(), *main);
        if (!accessory) return accessory.error();
        accessories.emplace_back(*accessory);
    }
    engine::TextAsset* starters = engine::TextAsset::Load((root / settings->starterSkins).string());
    if (starters == nullptr) return (root / settings->starterSkins).string() + ": cannot be read";
    engine::TextAsset* renames = engine::TextAsset::Load((root / settings->skinNameChange).string());
    if (renames == nullptr) return (root / settings->skinNameChange).string() + ": cannot be read";

    // Nothing below returns an error, so each early return above leaves the catalogue's fields as
    // they were.
    catalogue.skeletonData = *main;
    catalogue.accessoryData = std::move(accessories);
    catalogue.starterSkinsTextAsset = starters;
    catalogue.skinNameChangeTextAsset = renames;
    // The entries are appended one by one, so the list is emptied first; otherwise a second call
    // would add to the first call's slots. The file's order is kept.
    catalogue.colorSlotsInspector.clear();
    // The strings are moved out of the form, which is not read again after this.
    for (ColorSlotsForm& entry : settings->colorSlots) {
        catalogue.colorSlotsInspector.push_back({std::move(entry.comment), std::move(entry.slots)});
    }
    catalogue.defaultSkinNames = std::move(settings->defaultSkinNames);
    catalogue.outdateSkinNames = std::move(settings->outdateSkinNames);
    catalogue.fullSkinCategoryName = std::move(settings->fullSkinCategoryName);
    return std::nullopt;
}

}  // namespace avatardata
