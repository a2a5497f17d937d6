/*
 * Holds one land's settings in a single model that serves both directions: GetNftLandsSettings
 * answers with it, and UpdateNftLandsSettings sends it as the body and answers with it again. The
 * public constructor fills the fields and then checks the required ones. The ban and guest lists
 * hold the entry types of ZDLandUserEntry.h, which share one member table.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/land/ZDLandUserEntry.h"

namespace Com::Nortaq::ZDClient::Model {

// A land's settings as its owner reads and saves them. The service answers
// "tile_image" as the tile picture while none was chosen.
class ZDNftLandSettings : public ModelBase<ZDNftLandSettings> {
public:
    // Just the id is mandatory for the compiler, yet name, imageName and tileImageName are marked
    // as required in the table. A call that stops at the id therefore hands the check below three
    // required members without a value.
    explicit ZDNftLandSettings(std::int64_t id, std::int64_t userOwnerId = 0,
                               std::optional<std::string> name = std::nullopt, bool isOnline = false,
                               bool isPublic = false, std::optional<std::string> imageName = std::nullopt,
                               std::optional<std::string> tileImageName = std::nullopt,
                               std::optional<std::vector<ZDBannedUser>> bannedUsers = std::nullopt,
                               std::optional<std::vector<ZDGuestUser>> guestList = std::nullopt,
                               std::optional<std::string> sceneSubType = std::nullopt,
                               std::optional<std::string> landUrl = std::nullopt)
        : Id(id),
          UserOwnerId(userOwnerId),
          Name(std::move(name)),
          IsOnline(isOnline),
          IsPublic(isPublic),
          ImageName(std::move(imageName)),
          TileImageName(std::move(tileImageName)),
          BannedUsers(std::move(bannedUsers)),
          GuestList(std::move(guestList)),
          SceneSubType(std::move(sceneSubType)),
          LandUrl(std::move(landUrl)) {
        // Has to follow the whole initializer list, since it looks at the fields and not at the
        // parameters, which are moved from by then.
        CheckRequired();
    }

    std::int64_t Id = 0;
    std::int64_t UserOwnerId = 0;
    std::optional<std::string> Name;
    bool IsOnline = false;
    // False: an invite-only land.
    bool IsPublic = false;
    std::optional<std::string> ImageName;
    std::optional<std::string> TileImageName;
    // Bans and guests use two distinct entry types although their content is the same, so passing
    // one list for the other does not compile.
    std::optional<std::vector<ZDBannedUser>> BannedUsers;
    std::optional<std::vector<ZDGuestUser>> GuestList;
    std::optional<std::string> SceneSubType;
    std::optional<std::string> LandUrl;

    // IsOnline and IsPublic lack json::OmitDefault on purpose of meaning: false is a setting in
    // its own right, and it stays in the JSON where a default value would otherwise be left out.
    // UserOwnerId and the last four rows are not required.
    static constexpr auto members = std::tuple{
        Member("Id", "id", &ZDNftLandSettings::Id, json::Required, json::OmitDefault),
        Member("UserOwnerId", "user_owner_id", &ZDNftLandSettings::UserOwnerId, json::OmitDefault),
        Member("Name", "name", &ZDNftLandSettings::Name, json::Required, json::OmitDefault),
        Member("IsOnline", "isOnline", &ZDNftLandSettings::IsOnline, json::Required),
        Member("IsPublic", "isPublic", &ZDNftLandSettings::IsPublic, json::Required),
        Member("ImageName", "imageName", &ZDNftLandSettings::ImageName, json::Required, json::OmitDefault),
        Member("TileImageName", "tileImageName", &ZDNftLandSettings::TileImageName, json::Required, json::OmitDefault),
        Member("BannedUsers", "bannedUsers", &ZDNftLandSettings::BannedUsers, json::OmitDefault),
        Member("GuestList", "guestList", &ZDNftLandSettings::GuestList, json::OmitDefault),
        Member("SceneSubType", "sceneSubType", &ZDNftLandSettings::SceneSubType, json::OmitDefault),
        Member("LandUrl", "landUrl", &ZDNftLandSettings::LandUrl, json::OmitDefault)};

protected:
    ZDNftLandSettings() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
