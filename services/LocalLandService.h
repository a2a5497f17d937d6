#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/SettingsLoad.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"

namespace localservices {

// One picture of a banner slot's album.
struct BannerPicture {
    std::string key;  // the storage key: the last segment of the url
    std::string url;
    std::string fileName{};
    bool active = false;
    std::int64_t sortOrder = 0;
    std::string text{};
    std::string twitterLink{};

    bool operator==(const BannerPicture&) const = default;
};

// A banner slot of a land: its id (unique among all lands) and its album.
struct BannerSlot {
    std::string bannerId;
    std::vector<BannerPicture> album{};

    bool operator==(const BannerSlot&) const = default;
};

// One land the land service knows. The record id is the service's own and
// orders the listing; the land id is the one the world uses.
struct LandRecord {
    std::int64_t id = 0;
    std::int64_t landId = 0;
    std::string name{};
    std::int64_t ownerId = 0;
    bool online = false;
    bool isPublic = false;  // false: invite-only
    std::string imageName{};
    std::string tileImageName{};  // "" until one is chosen
    std::string photo{};          // the land's photo address; "" for none
    std::string sceneSubType{};   // a scene kind's name, such as "NFT"
    std::string link{};           // the land's own link
    std::string vanityName{};     // the readable link's name; "" for none
    std::vector<std::int64_t> guests{};
    std::vector<std::int64_t> banned{};
    std::vector<BannerSlot> banners{};

    bool operator==(const LandRecord&) const = default;
};

// The NFT and land service's land operations held in memory, served under
// "/nft-api" in the JSON of the real one: the listing page by page, look-ups
// by land id and by link (the land's own or its vanity link), the id behind
// a link, the sub-type, the link preview, the lands a user may enter, a
// land's settings and bans, its banners and their albums, vanity links and
// the lands a wallet's tokens open. A request is authorised by "Token-V2 "
// and a service token the token service's registry knows; its user is the
// caller, and list entries carry names and pictures from the user service.
// Refusals answer {"error": text} and change nothing: 401 (no known token),
// 400 (a body or member of the wrong JSON kind, a required key missing, a
// page, size, position or API version out of range, an upload that is no
// padded Base64 of a PNG or JPEG picture, a blank name, a vanity name
// outside 3-32 of a-z, 0-9 and "-", banning oneself, an unknown scene
// kind), 403 (an acting user's id that is not the caller's, a land that is
// not the caller's), 404 (an unknown land, link, slot or picture), 409 (a
// vanity name another land has, a user already banned). Routes run on server
// threads, so all state sits behind one lock.
class LocalLandService {
public:
    // Shares the token registry of `services`, and hosts uploaded banner
    // pictures among its pictures; reads names and pictures from `users`.
    // Both must outlive this object.
    LocalLandService(LocalServices& services, const LocalUserService& users);
    LocalLandService(const LocalLandService&) = delete;
    LocalLandService& operator=(const LocalLandService&) = delete;

    // Every endpoint, under the land service's path prefix. The handlers
    // refer to this object, which must outlive any server that serves them.
    std::vector<Route> Routes();

    // The address uploaded banners are answered under (the local services'
    // base address); "" until set.
    void SetPictureAddress(std::string servicesBaseUrl);

    // Adds the land, or replaces the one with the same record id.
    void AddLand(LandRecord land);
    // The land ids a wallet's tokens open, in the order answered.
    void SetGatedLands(std::string wallet, std::vector<std::string> landIds);

    std::optional<LandRecord> Land(std::int64_t landId) const;
    // By record id.
    std::vector<LandRecord> Lands() const;
    std::map<std::string, std::vector<std::string>> GatedLands() const;

private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    void ListLands(const Request& req, Response& res);
    void LandById(const Request& req, Response& res);
    void LandByLink(const Request& req, Response& res);
    void DecodeLink(const Request& req, Response& res);
    void SubType(const Request& req, Response& res);
    void Preview(const Request& req, Response& res);
    void AvailableLands(const Request& req, Response& res);
    void ReadSettings(const Request& req, Response& res);
    void SaveSettings(const Request& req, Response& res);
    void Ban(const Request& req, Response& res);
    void LightDetail(const Request& req, Response& res);
    void UploadBanner(const Request& req, Response& res);
    void SetBannerActive(const Request& req, Response& res);
    void DeleteBanner(const Request& req, Response& res);
    void CreateVanityLink(const Request& req, Response& res);
    void TokenGatedLands(const Request& req, Response& res);

    // The caller of a request; otherwise the refusal is written to `res`.
    std::optional<std::int64_t> Caller(const Request& req, Response& res) const;
    // The land whose id reads as the text; nullptr for none.
    LandRecord* FindLand(std::string_view landId);
    LandRecord* FindLandByLink(std::string_view link);
    // The land the caller owns, by id; otherwise the refusal (404, 403) is
    // written to `res`.
    LandRecord* OwnLand(std::string_view landId, std::int64_t caller, Response& res);
    // The album request's slot and picture, in a land the caller owns;
    // otherwise the refusal is written to `res`.
    template <typename Change>
    void ChangeAlbum(const Request& req, Response& res, Change change);
    json::Value SettingsRecord(const LandRecord& land) const;
    json::Value ListEntries(const std::vector<std::int64_t>& ids) const;

    LocalServices& services_;
    const LocalUserService& users_;
    mutable std::mutex mutex_;
    std::string pictureAddress_;
    std::map<std::int64_t, LandRecord> lands_;  // by record id
    std::map<std::string, std::vector<std::string>> gated_;
    int uploads_ = 0;
};

// Seeds the land service from a lands file (data/lands.json): {"lands":
// [records], "gated": {wallet: [land ids]}}, each record with "id" and
// "land_id" (above 0, each unique), "name", "owner_id", "online", "public",
// "image_name", "scene_sub_type", "link" and optionally "tile_image_name",
// "photo", "vanity_name", "guests" and "banned" (user ids) and "banners"
// ([{"banner_id", "pictures": [{"url", "file_name", "active",
// "sort_order", "text", "twitter_link"}]}], banner ids unique). "{services}"
// in the addresses stands for `servicesBaseUrl`. An unreadable file or a bad
// record changes nothing, and the error names the file and the record.
SettingsLoad LoadLands(const std::string& path, const std::string& servicesBaseUrl, LocalLandService& service);

}  // namespace localservices
