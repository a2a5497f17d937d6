#include "services/LocalLandService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "app/ApiBaseUrlManager.h"
#include "app/NortaqService.h"
#include "app/StringConverter.h"
#include "platform/engine/AtomicFile.h"
#include "platform/json/Json.h"
#include "services/Replies.h"

namespace localservices {

namespace {

using replies::Answer;
using replies::ParseId;
using replies::Refuse;

const json::Value kOk = {{"status", "OK"}, {"error", nullptr}};
// The tile picture a land answers while none was chosen.
constexpr const char* kNoTileImage = "tile_image";

// ---- request bodies, as the service reads them: a key the client leaves
// out at its default (0, null) is missing where it is required

struct ListEntry {
    std::int64_t userId = 0;
    std::optional<std::string> userName;
    std::optional<std::string> userImage;

    static constexpr auto members =
        std::tuple{json::Member("userId", &ListEntry::userId, json::Required),
                   json::Member("userName", &ListEntry::userName), json::Member("userImage", &ListEntry::userImage)};
};

struct SettingsSave {
    std::int64_t id = 0;
    std::optional<std::int64_t> userOwnerId;
    std::string name;
    bool isOnline = false;
    bool isPublic = false;
    std::string imageName;
    std::string tileImageName;
    std::optional<std::vector<ListEntry>> bannedUsers;
    std::optional<std::vector<ListEntry>> guestList;
    std::optional<std::string> sceneSubType;
    std::optional<std::string> landUrl;

    static constexpr auto members =
        std::tuple{json::Member("id", &SettingsSave::id, json::Required),
                   json::Member("user_owner_id", &SettingsSave::userOwnerId),
                   json::Member("name", &SettingsSave::name, json::Required),
                   json::Member("isOnline", &SettingsSave::isOnline, json::Required),
                   json::Member("isPublic", &SettingsSave::isPublic, json::Required),
                   json::Member("imageName", &SettingsSave::imageName, json::Required),
                   json::Member("tileImageName", &SettingsSave::tileImageName, json::Required),
                   json::Member("bannedUsers", &SettingsSave::bannedUsers),
                   json::Member("guestList", &SettingsSave::guestList),
                   json::Member("sceneSubType", &SettingsSave::sceneSubType),
                   json::Member("landUrl", &SettingsSave::landUrl)};
};

struct BanRequest {
    std::int64_t ownerUserId = 0;
    std::int64_t landId = 0;
    std::int64_t banUserId = 0;

    static constexpr auto members = std::tuple{json::Member("ownerUserId", &BanRequest::ownerUserId, json::Required),
                                               json::Member("landId", &BanRequest::landId, json::Required),
                                               json::Member("banUserId", &BanRequest::banUserId, json::Required)};
};

struct UploadRequest {
    std::int64_t ownerId = 0;
    std::string landId;
    std::string file;
    std::optional<std::string> fileName;
    std::optional<std::string> bannerId;
    std::int64_t defaultSortOrder = 0;

    static constexpr auto members = std::tuple{json::Member("owner_id", &UploadRequest::ownerId, json::Required),
                                               json::Member("land_id", &UploadRequest::landId, json::Required),
                                               json::Member("file", &UploadRequest::file, json::Required),
                                               json::Member("file_name", &UploadRequest::fileName),
                                               json::Member("banner_id", &UploadRequest::bannerId),
                                               json::Member("default_sort_order", &UploadRequest::defaultSortOrder)};
};

// The service needs both members, though the client may leave either out.
struct AlbumRequest {
    std::string bannerId;
    std::string cdnKey;

    static constexpr auto members = std::tuple{json::Member("banner_id", &AlbumRequest::bannerId, json::Required),
                                               json::Member("cdn_key", &AlbumRequest::cdnKey, json::Required)};
};

struct VanityRequest {
    std::string landId;
    std::string vanityName;

    static constexpr auto members = std::tuple{json::Member("land_id", &VanityRequest::landId, json::Required),
                                               json::Member("vanity_name", &VanityRequest::vanityName, json::Required)};
};

// A JSON body of the shape T; otherwise the refusal is written to `res`.
template <typename T>
std::optional<T> ReadBody(const httplib::Request& req, httplib::Response& res) {
    std::string error;
    if (!replies::ReadJson(req, error)) {
        Refuse(res, 400, error);
        return std::nullopt;
    }
    json::Result<T> read = json::Read<T>(req.body);
    if (!read) {
        Refuse(res, 400, read.error());
        return std::nullopt;
    }
    return std::move(*read);
}

// ---- paths, queries and headers

// The one path segment after `path` (below the service's prefix), read from
// the target as sent and decoded: a land id or wallet may hold any
// character, "/" and "?" among them, which the decoded path cannot tell
// from its separators. Nothing when the target holds more segments.
std::optional<std::string> LastSegment(const httplib::Request& req, std::string_view path) {
    const std::string prefix = ApiBaseUrlManager::UrlPrefix(NortaqService::NFT) + std::string(path);
    std::string_view target = req.target;
    target = target.substr(0, target.find('?'));
    if (!target.starts_with(prefix)) return std::nullopt;
    target.remove_prefix(prefix.size());
    if (target.find('/') != std::string_view::npos) return std::nullopt;
    return httplib::detail::decode_url(std::string(target), false);
}

std::optional<double> ParseNumber(std::string_view text) {
    double number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

// The position of a query, both optional; false when the refusal was
// written to `res`.
bool CheckPosition(const httplib::Request& req, httplib::Response& res) {
    for (const auto& [key, bound] : {std::pair{"lat", 90.0}, std::pair{"lon", 180.0}}) {
        if (!req.has_param(key)) continue;
        const std::optional<double> value = ParseNumber(req.get_param_value(key));
        if (!value || std::abs(*value) > bound) {
            Refuse(res, 400,
                   std::string(key) + " must be a number from " + std::to_string(static_cast<int>(-bound)) + " to " +
                       std::to_string(static_cast<int>(bound)));
            return false;
        }
    }
    return true;
}

// The "X-API-VERSION" header: 1 when absent, nothing (refused) when it is
// not a 32-bit integer.
std::optional<std::int64_t> ApiVersion(const httplib::Request& req, httplib::Response& res) {
    if (!req.has_header("X-API-VERSION")) return 1;
    const std::optional<std::int64_t> version = ParseId(req.get_header_value("X-API-VERSION"));
    if (!version || !std::in_range<std::int32_t>(*version)) {
        Refuse(res, 400, "X-API-VERSION must be an integer");
        return std::nullopt;
    }
    return version;
}

// ---- what a land answers

bool Holds(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Public and online, the user's own or the user a guest; never when banned.
bool MayEnter(const LandRecord& land, std::int64_t user) {
    if (Holds(land.banned, user)) return false;
    return (land.online && land.isPublic) || land.ownerId == user || Holds(land.guests, user);
}

std::string VanityLink(const LandRecord& land, const std::string& vanityName) {
    const std::size_t slash = land.link.rfind('/');
    return (slash == std::string::npos ? std::string() : land.link.substr(0, slash + 1)) + vanityName;
}

// The link the land is shared under: its vanity link once it has one.
std::string SharedLink(const LandRecord& land) {
    return land.vanityName.empty() ? land.link : VanityLink(land, land.vanityName);
}

std::string TileImage(const LandRecord& land) {
    return land.tileImageName.empty() ? kNoTileImage : land.tileImageName;
}

json::Value ExploreRecord(const LandRecord& land) {
    json::Value record = {{"id", land.id},
                          {"landId", std::to_string(land.landId)},
                          {"landName", land.name},
                          {"landImage", land.imageName},
                          {"tileLandImage", TileImage(land)},
                          {"landOwnerId", land.ownerId},
                          {"sceneSubType", land.sceneSubType},
                          {"land_url", SharedLink(land)}};
    if (!land.photo.empty()) record["landImagePhoto"] = land.photo;
    return record;
}

json::Value PictureRecord(const BannerSlot& slot, const BannerPicture& picture) {
    json::Value record = {{"banner_id", slot.bannerId}, {"url", picture.url}};
    if (!picture.fileName.empty()) record["file_name"] = picture.fileName;
    record["is_active"] = picture.active;
    if (picture.sortOrder != 0) record["default_sort_order"] = picture.sortOrder;
    if (!picture.text.empty()) record["text"] = picture.text;
    if (!picture.twitterLink.empty()) record["twitter_link"] = picture.twitterLink;
    return record;
}

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

bool IsVanityName(std::string_view name) {
    return name.size() >= 3 && name.size() <= 32 && std::ranges::all_of(name, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

// ".png" or ".jpg" for the bytes of such a picture; nothing otherwise.
std::optional<std::string> PictureExtension(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return ".png";
    if (bytes.starts_with("\xff\xd8\xff")) return ".jpg";
    return std::nullopt;
}

// The scene kinds a link preview may be asked for, by member name.
constexpr std::string_view kPreviewKinds[] = {"NFT", "TOLVANE", "QUICKJOIN"};

}  // namespace

LocalLandService::LocalLandService(LocalServices& services, const LocalUserService& users)
    : services_(services), users_(users) {}

std::vector<Route> LocalLandService::Routes() {
    using Handler = void (LocalLandService::*)(const Request&, Response&);
    struct Entry {
        const char* method;
        const char* path;
        Handler handler;
    };
    // The first route whose pattern matches is taken, so the land look-up
    // by id comes after every other path under "/zd-nft/land/". A land id
    // or wallet may be any text, so those segments match anything here and
    // are read from the target as sent.
    static constexpr Entry kTable[] = {
        {"GET", "/zd-nft/land", &LocalLandService::ListLands},
        {"GET", "/zd-nft/land/by-url", &LocalLandService::LandByLink},
        {"GET", "/zd-nft/land/get-id", &LocalLandService::DecodeLink},
        {"GET", "/zd-nft/land/sub-type/[\\s\\S]*", &LocalLandService::SubType},
        {"GET", "/zd-nft/land/active/[\\s\\S]*", &LocalLandService::LightDetail},
        {"GET", "/zd-nft/land/tokenGated/[\\s\\S]*", &LocalLandService::TokenGatedLands},
        {"GET", "/zd-nft/metadata/land", &LocalLandService::Preview},
        {"GET", "/zd-nft/land/[\\s\\S]*", &LocalLandService::LandById},
        {"POST", "/zd-nft/land/settings/ban", &LocalLandService::Ban},
        {"POST", "/zd-nft/land/settings/update", &LocalLandService::SaveSettings},
        {"POST", "/zd-nft/land/active/banner-image", &LocalLandService::UploadBanner},
        {"POST", "/zd-nft/land/active/banner-album", &LocalLandService::SetBannerActive},
        {"DELETE", "/zd-nft/land/active/banner-album", &LocalLandService::DeleteBanner},
        {"POST", "/zd-nft/land/vanity-url", &LocalLandService::CreateVanityLink},
        {"POST", "/zd-nft/([^/]+)/land", &LocalLandService::AvailableLands},
        {"POST", "/zd-nft/([^/]+)/land/([^/]+)/settings", &LocalLandService::ReadSettings},
    };
    const std::string& prefix = ApiBaseUrlManager::UrlPrefix(NortaqService::NFT);
    std::vector<Route> routes;
    for (const Entry& entry : kTable) {
        routes.push_back(
            {entry.method, prefix + entry.path,
             [this, handler = entry.handler](const Request& req, Response& res) { (this->*handler)(req, res); }});
    }
    return routes;
}

void LocalLandService::SetPictureAddress(std::string servicesBaseUrl) {
    std::lock_guard lock(mutex_);
    pictureAddress_ = std::move(servicesBaseUrl);
}

void LocalLandService::AddLand(LandRecord land) {
    std::lock_guard lock(mutex_);
    const std::int64_t id = land.id;
    lands_.insert_or_assign(id, std::move(land));
}

void LocalLandService::SetGatedLands(std::string wallet, std::vector<std::string> landIds) {
    std::lock_guard lock(mutex_);
    gated_[std::move(wallet)] = std::move(landIds);
}

std::optional<LandRecord> LocalLandService::Land(std::int64_t landId) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, land] : lands_) {
        if (land.landId == landId) return land;
    }
    return std::nullopt;
}

std::vector<LandRecord> LocalLandService::Lands() const {
    std::lock_guard lock(mutex_);
    std::vector<LandRecord> lands;
    for (const auto& [id, land] : lands_) lands.push_back(land);
    return lands;
}

std::map<std::string, std::vector<std::string>> LocalLandService::GatedLands() const {
    std::lock_guard lock(mutex_);
    return gated_;
}

std::optional<std::int64_t> LocalLandService::Caller(const Request& req, Response& res) const {
    return services_.ServiceCaller(req, res);
}

LandRecord* LocalLandService::FindLand(std::string_view landId) {
    for (auto& [id, land] : lands_) {
        if (std::to_string(land.landId) == landId) return &land;
    }
    return nullptr;
}

LandRecord* LocalLandService::FindLandByLink(std::string_view link) {
    for (auto& [id, land] : lands_) {
        if (link == land.link || (!land.vanityName.empty() && link == VanityLink(land, land.vanityName))) return &land;
    }
    return nullptr;
}

LandRecord* LocalLandService::OwnLand(std::string_view landId, std::int64_t caller, Response& res) {
    LandRecord* land = FindLand(landId);
    if (land == nullptr) {
        Refuse(res, 404, "Land not found");
    } else if (land->ownerId != caller) {
        Refuse(res, 403, "Only the land's owner may do this");
        land = nullptr;
    }
    return land;
}

json::Value LocalLandService::ListEntries(const std::vector<std::int64_t>& ids) const {
    json::Value entries = json::Value::array();
    for (std::int64_t id : ids) {
        json::Value entry = {{"userId", id}};
        if (const std::optional<UserRecord> user = users_.User(id)) {
            entry["userName"] = user->firstName;
            if (!user->photo.empty()) entry["userImage"] = user->photo;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

json::Value LocalLandService::SettingsRecord(const LandRecord& land) const {
    return {{"id", land.landId},
            {"user_owner_id", land.ownerId},
            {"name", land.name},
            {"isOnline", land.online},
            {"isPublic", land.isPublic},
            {"imageName", land.imageName},
            {"tileImageName", TileImage(land)},
            {"bannedUsers", ListEntries(land.banned)},
            {"guestList", ListEntries(land.guests)},
            {"sceneSubType", land.sceneSubType},
            {"landUrl", SharedLink(land)}};
}

// ---- listing and look-ups

void LocalLandService::ListLands(const Request& req, Response& res) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller) return;
    std::int64_t numbers[2] = {0, 0};
    const char* keys[2] = {"page", "size"};
    for (int i = 0; i < 2; ++i) {
        if (!req.has_param(keys[i])) return Refuse(res, 400, std::string("Missing ") + keys[i]);
        const std::optional<std::int64_t> number = ParseId(req.get_param_value(keys[i]));
        if (!number) return Refuse(res, 400, std::string(keys[i]) + " must be an integer");
        numbers[i] = *number;
    }
    const auto [page, size] = numbers;
    if (page < 0 || page > std::numeric_limits<std::int32_t>::max())
        return Refuse(res, 400, "page must be from 0 to " + std::to_string(std::numeric_limits<std::int32_t>::max()));
    if (size < 1 || size > 100) return Refuse(res, 400, "size must be from 1 to 100");
    if (!CheckPosition(req, res)) return;
    std::optional<std::int64_t> user;
    if (req.has_param("user_id")) {
        user = ParseId(req.get_param_value("user_id"));
        if (!user) return Refuse(res, 400, "user_id must be an integer");
        if (*user != *caller) return Refuse(res, 403, "user_id is not the caller");
    }
    std::lock_guard lock(mutex_);
    std::vector<const LandRecord*> listed;
    for (const auto& [id, land] : lands_) {
        if (user ? MayEnter(land, *user) : land.online && land.isPublic) listed.push_back(&land);
    }
    const auto total = static_cast<std::int64_t>(listed.size());
    json::Value lands = json::Value::array();
    // Past the last page the page is empty; the product cannot overflow.
    const std::int64_t first = page <= total / size ? page * size : total;
    for (std::int64_t i = first; i < std::min(total, first + size); ++i)
        lands.push_back(ExploreRecord(*listed[static_cast<std::size_t>(i)]));
    Answer(res, 200,
           {{"pageNumber", page},
            {"totalPages", (total + size - 1) / size},
            {"totalElements", total},
            {"nftLands", std::move(lands)}});
}

void LocalLandService::LandById(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    const std::optional<std::string> landId = LastSegment(req, "/zd-nft/land/");
    if (!landId) return Refuse(res, 404, "No such operation");
    std::lock_guard lock(mutex_);
    const LandRecord* land = FindLand(*landId);
    if (land == nullptr) return Refuse(res, 404, "Land not found");
    Answer(res, 200, ExploreRecord(*land));
}

void LocalLandService::LandByLink(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    if (!req.has_param("url")) return Refuse(res, 400, "Missing url");
    std::lock_guard lock(mutex_);
    const LandRecord* land = FindLandByLink(req.get_param_value("url"));
    if (land == nullptr) return Refuse(res, 404, "No land has this link");
    Answer(res, 200, ExploreRecord(*land));
}

void LocalLandService::DecodeLink(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    if (!req.has_param("url")) return Refuse(res, 400, "Missing url");
    std::lock_guard lock(mutex_);
    const LandRecord* land = FindLandByLink(req.get_param_value("url"));
    if (land == nullptr) return Refuse(res, 404, "No land has this link");
    Answer(res, 200, {{"land_id", std::to_string(land->landId)}});
}

void LocalLandService::SubType(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    const std::optional<std::string> landId = LastSegment(req, "/zd-nft/land/sub-type/");
    if (!landId) return Refuse(res, 404, "No such operation");
    std::lock_guard lock(mutex_);
    const LandRecord* land = FindLand(*landId);
    if (land == nullptr) return Refuse(res, 404, "Land not found");
    Answer(res, 200, json::Value(land->sceneSubType));
}

void LocalLandService::Preview(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    if (!req.has_param("land_url")) return Refuse(res, 400, "Missing land_url");
    if (req.has_param("scene_sub_type") &&
        std::ranges::find(kPreviewKinds, req.get_param_value("scene_sub_type")) == std::end(kPreviewKinds)) {
        return Refuse(res, 400, "Unknown scene_sub_type");
    }
    std::lock_guard lock(mutex_);
    const LandRecord* land = FindLandByLink(req.get_param_value("land_url"));
    if (land == nullptr) return Refuse(res, 404, "No land has this link");
    json::Value preview = {{"land_name", land->name}, {"title", land->name}};
    if (!land->photo.empty()) preview["image_url"] = land->photo;
    Answer(res, 200, preview);
}

void LocalLandService::AvailableLands(const Request& req, Response& res) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller) return;
    const std::optional<std::int64_t> user = ParseId(req.matches[1].str());
    if (!user) return Refuse(res, 400, "Invalid userId");
    if (!CheckPosition(req, res)) return;
    const std::optional<std::vector<std::string>> asked = ReadBody<std::vector<std::string>>(req, res);
    if (!asked) return;
    if (*user != *caller) return Refuse(res, 403, "userId is not the caller");
    std::lock_guard lock(mutex_);
    json::Value available = json::Value::array();
    for (const std::string& landId : *asked) {
        const LandRecord* land = FindLand(landId);
        if (land != nullptr && MayEnter(*land, *user)) available.push_back(landId);
    }
    Answer(res, 200, available);
}

void LocalLandService::TokenGatedLands(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    const std::optional<std::string> wallet = LastSegment(req, "/zd-nft/land/tokenGated/");
    if (!wallet) return Refuse(res, 404, "No such operation");
    std::lock_guard lock(mutex_);
    auto found = gated_.find(*wallet);
    Answer(res, 200, found == gated_.end() ? json::Value::array() : json::Value(found->second));
}

// ---- settings and bans

void LocalLandService::ReadSettings(const Request& req, Response& res) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller) return;
    const std::optional<std::int64_t> user = ParseId(req.matches[1].str());
    const std::optional<std::int64_t> landId = ParseId(req.matches[2].str());
    if (!user || !landId) return Refuse(res, 400, user ? "Invalid landId" : "Invalid userId");
    if (*user != *caller) return Refuse(res, 403, "userId is not the caller");
    std::lock_guard lock(mutex_);
    if (const LandRecord* land = OwnLand(std::to_string(*landId), *caller, res))
        Answer(res, 200, SettingsRecord(*land));
}

void LocalLandService::SaveSettings(const Request& req, Response& res) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller) return;
    const std::optional<SettingsSave> saved = ReadBody<SettingsSave>(req, res);
    if (!saved) return;
    if (IsBlank(saved->name)) return Refuse(res, 400, "name must not be blank");
    const auto ids = [](const std::optional<std::vector<ListEntry>>& entries) {
        std::vector<std::int64_t> unique;
        for (const ListEntry& entry : entries.value_or(std::vector<ListEntry>{})) {
            if (!Holds(unique, entry.userId)) unique.push_back(entry.userId);
        }
        return unique;
    };
    const std::vector<std::int64_t> banned = ids(saved->bannedUsers);
    if (Holds(banned, *caller)) return Refuse(res, 400, "The owner cannot ban themselves");
    if (saved->userOwnerId && *saved->userOwnerId != *caller)
        return Refuse(res, 403, "user_owner_id is not the caller");
    std::lock_guard lock(mutex_);
    LandRecord* land = OwnLand(std::to_string(saved->id), *caller, res);
    if (land == nullptr) return;
    land->name = saved->name;
    land->online = saved->isOnline;
    land->isPublic = saved->isPublic;
    land->imageName = saved->imageName;
    land->tileImageName = saved->tileImageName;
    // An absent list keeps the land's; a banned user is no guest.
    if (saved->bannedUsers) land->banned = banned;
    if (saved->guestList) land->guests = ids(saved->guestList);
    std::erase_if(land->guests, [&](std::int64_t guest) { return Holds(land->banned, guest); });
    Answer(res, 200, SettingsRecord(*land));
}

void LocalLandService::Ban(const Request& req, Response& res) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller) return;
    const std::optional<BanRequest> ban = ReadBody<BanRequest>(req, res);
    if (!ban) return;
    if (ban->banUserId == ban->ownerUserId) return Refuse(res, 400, "The owner cannot ban themselves");
    if (ban->ownerUserId != *caller) return Refuse(res, 403, "ownerUserId is not the caller");
    std::lock_guard lock(mutex_);
    LandRecord* land = OwnLand(std::to_string(ban->landId), *caller, res);
    if (land == nullptr) return;
    if (Holds(land->banned, ban->banUserId)) return Refuse(res, 409, "The user is already banned");
    land->banned.push_back(ban->banUserId);
    std::erase(land->guests, ban->banUserId);
    Answer(res, 200, kOk);
}

void LocalLandService::CreateVanityLink(const Request& req, Response& res) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller) return;
    const std::optional<VanityRequest> vanity = ReadBody<VanityRequest>(req, res);
    if (!vanity) return;
    if (!IsVanityName(vanity->vanityName))
        return Refuse(res, 400, "vanity_name must be 3 to 32 characters of a-z, 0-9 and -");
    std::lock_guard lock(mutex_);
    LandRecord* land = OwnLand(vanity->landId, *caller, res);
    if (land == nullptr) return;
    const std::string link = VanityLink(*land, vanity->vanityName);
    for (const auto& [id, other] : lands_) {
        if (&other != land &&
            (other.vanityName == vanity->vanityName || SharedLink(other) == link || other.link == link))
            return Refuse(res, 409, "Another land has this name");
    }
    land->vanityName = vanity->vanityName;
    Answer(res, 200, kOk);
}

// ---- banners

void LocalLandService::LightDetail(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    const std::optional<std::string> landId = LastSegment(req, "/zd-nft/land/active/");
    if (!landId) return Refuse(res, 404, "No such operation");
    const std::optional<std::int64_t> version = ApiVersion(req, res);
    if (!version) return;
    std::lock_guard lock(mutex_);
    const LandRecord* land = FindLand(*landId);
    if (land == nullptr) return Refuse(res, 404, "Land not found");
    json::Value detail = {{"owner_id", land->ownerId}};
    json::Value pictures = json::Value::array();
    for (const BannerSlot& slot : land->banners) {
        for (const BannerPicture& picture : slot.album) {
            if (picture.active && !detail.contains("banner_image_url")) detail["banner_image_url"] = picture.url;
            pictures.push_back(PictureRecord(slot, picture));
        }
    }
    // The whole albums come with the third version of the detail.
    if (*version >= 3) detail["all_banner_images"] = std::move(pictures);
    Answer(res, 200, detail);
}

void LocalLandService::UploadBanner(const Request& req, Response& res) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller || !ApiVersion(req, res)) return;
    const std::optional<UploadRequest> upload = ReadBody<UploadRequest>(req, res);
    if (!upload) return;
    const std::optional<std::string> bytes = StringConverter::Base64Decode(upload->file);
    const std::optional<std::string> extension = bytes ? PictureExtension(*bytes) : std::nullopt;
    if (!extension) return Refuse(res, 400, "file must be a PNG or JPEG picture in padded standard Base64");
    if (upload->ownerId != *caller) return Refuse(res, 403, "owner_id is not the caller");
    std::lock_guard lock(mutex_);
    LandRecord* land = OwnLand(upload->landId, *caller, res);
    if (land == nullptr) return;
    const std::string bannerId = upload->bannerId.value_or("");
    auto slot = std::ranges::find(land->banners, bannerId, &BannerSlot::bannerId);
    if (slot == land->banners.end()) return Refuse(res, 404, "No such banner slot");
    const std::string key = "banner-" + std::to_string(++uploads_) + *extension;
    const std::string url = pictureAddress_ + LocalServices::PicturePath(key);
    slot->album.push_back({.key = key,
                           .url = url,
                           .fileName = upload->fileName.value_or(""),
                           .active = false,
                           .sortOrder = upload->defaultSortOrder,
                           .text = "",
                           .twitterLink = ""});
    services_.SetPicture(key, *bytes);
    Answer(res, 200, {{"url", url}});
}

template <typename Change>
void LocalLandService::ChangeAlbum(const Request& req, Response& res, Change change) {
    const std::optional<std::int64_t> caller = Caller(req, res);
    if (!caller) return;
    const std::optional<AlbumRequest> named = ReadBody<AlbumRequest>(req, res);
    if (!named) return;
    std::lock_guard lock(mutex_);
    for (auto& [id, land] : lands_) {
        auto slot = std::ranges::find(land.banners, named->bannerId, &BannerSlot::bannerId);
        if (slot == land.banners.end()) continue;
        if (land.ownerId != *caller) return Refuse(res, 403, "Only the land's owner may do this");
        auto picture = std::ranges::find(slot->album, named->cdnKey, &BannerPicture::key);
        if (picture == slot->album.end()) return Refuse(res, 404, "No such picture in the album");
        change(*slot, picture);
        return Answer(res, 200, kOk);
    }
    Refuse(res, 404, "No such banner slot");
}

void LocalLandService::SetBannerActive(const Request& req, Response& res) {
    ChangeAlbum(req, res, [](BannerSlot& slot, std::vector<BannerPicture>::iterator chosen) {
        for (auto picture = slot.album.begin(); picture != slot.album.end(); ++picture)
            picture->active = picture == chosen;
    });
}

void LocalLandService::DeleteBanner(const Request& req, Response& res) {
    ChangeAlbum(req, res,
                [](BannerSlot& slot, std::vector<BannerPicture>::iterator chosen) { slot.album.erase(chosen); });
}

// ---- the lands file

namespace {

struct PictureSeed {
    std::string picture;  // the file name on the local pictures host
    std::string fileName;
    bool active = false;
    std::int64_t sortOrder = 0;
    std::string text;
    std::string twitterLink;

    static constexpr auto members = std::tuple{json::Member("picture", &PictureSeed::picture, json::Required),
                                               json::Member("file_name", &PictureSeed::fileName),
                                               json::Member("active", &PictureSeed::active),
                                               json::Member("sort_order", &PictureSeed::sortOrder),
                                               json::Member("text", &PictureSeed::text),
                                               json::Member("twitter_link", &PictureSeed::twitterLink)};
};

struct SlotSeed {
    std::string bannerId;
    std::vector<PictureSeed> pictures;

    static constexpr auto members = std::tuple{json::Member("banner_id", &SlotSeed::bannerId, json::Required),
                                               json::Member("pictures", &SlotSeed::pictures)};
};

struct LandSeed {
    std::int64_t id = 0;
    std::int64_t landId = 0;
    std::string name;
    std::int64_t ownerId = 0;
    bool online = false;
    bool isPublic = false;
    std::string imageName;
    std::string tileImageName;
    std::string photo;
    std::string sceneSubType;
    std::string link;
    std::string vanityName;
    std::vector<std::int64_t> guests;
    std::vector<std::int64_t> banned;
    std::vector<SlotSeed> banners;

    static constexpr auto members = std::tuple{json::Member("id", &LandSeed::id, json::Required),
                                               json::Member("land_id", &LandSeed::landId, json::Required),
                                               json::Member("name", &LandSeed::name, json::Required),
                                               json::Member("owner_id", &LandSeed::ownerId, json::Required),
                                               json::Member("online", &LandSeed::online, json::Required),
                                               json::Member("public", &LandSeed::isPublic, json::Required),
                                               json::Member("image_name", &LandSeed::imageName, json::Required),
                                               json::Member("tile_image_name", &LandSeed::tileImageName),
                                               json::Member("photo", &LandSeed::photo),
                                               json::Member("scene_sub_type", &LandSeed::sceneSubType, json::Required),
                                               json::Member("link", &LandSeed::link, json::Required),
                                               json::Member("vanity_name", &LandSeed::vanityName),
                                               json::Member("guests", &LandSeed::guests),
                                               json::Member("banned", &LandSeed::banned),
                                               json::Member("banners", &LandSeed::banners)};
};

struct LandsFile {
    std::vector<LandSeed> lands;
    json::Value gated;  // wallets to land ids

    static constexpr auto members =
        std::tuple{json::Member("lands", &LandsFile::lands, json::Required), json::Member("gated", &LandsFile::gated)};
};

}  // namespace

SettingsLoad LoadLands(const std::string& path, const std::string& servicesBaseUrl, LocalLandService& service) {
    const std::string failure = "Cannot read the lands from " + path;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return SettingsLoad::Failed(failure);
    auto read = json::Read<LandsFile>(*text);
    if (!read) return SettingsLoad::Failed(failure + ": " + read.error());

    std::map<std::string, std::vector<std::string>> gated;
    if (!read->gated.is_null()) {
        const auto texts = [](const json::Value& ids) {
            return ids.is_array() && std::ranges::all_of(ids, [](const json::Value& id) { return id.is_string(); });
        };
        if (!read->gated.is_object()) return SettingsLoad::Failed(failure + ": \"gated\" must be an object");
        for (const auto& [wallet, ids] : read->gated.items()) {
            if (!texts(ids))
                return SettingsLoad::Failed(failure + ": the lands of wallet " + wallet + " must be texts");
            gated[wallet] = ids.get<std::vector<std::string>>();
        }
    }
    const auto picture = [&](const std::string& name) {
        return name.empty() ? name : servicesBaseUrl + LocalServices::PicturePath(name);
    };
    std::set<std::int64_t> ids;
    std::set<std::int64_t> landIds;
    std::set<std::string> bannerIds;
    std::vector<LandRecord> lands;
    for (std::size_t i = 0; i < read->lands.size(); ++i) {
        LandSeed& seed = read->lands[i];
        const std::string record = failure + ": the record lands[" + std::to_string(i) + "]";
        if (seed.id <= 0 || seed.landId <= 0) return SettingsLoad::Failed(record + ": the ids are numbers above 0");
        if (!ids.insert(seed.id).second || !landIds.insert(seed.landId).second)
            return SettingsLoad::Failed(record + ": an id is another record's too");
        LandRecord land{.id = seed.id,
                        .landId = seed.landId,
                        .name = std::move(seed.name),
                        .ownerId = seed.ownerId,
                        .online = seed.online,
                        .isPublic = seed.isPublic,
                        .imageName = std::move(seed.imageName),
                        .tileImageName = std::move(seed.tileImageName),
                        .photo = picture(seed.photo),
                        .sceneSubType = std::move(seed.sceneSubType),
                        .link = std::move(seed.link),
                        .vanityName = std::move(seed.vanityName),
                        .guests = std::move(seed.guests),
                        .banned = std::move(seed.banned),
                        .banners = {}};
        for (SlotSeed& slot : seed.banners) {
            if (!bannerIds.insert(slot.bannerId).second)
                return SettingsLoad::Failed(record + ": the banner id " + slot.bannerId + " is another slot's too");
            BannerSlot& added =
                land.banners.emplace_back(BannerSlot{.bannerId = std::move(slot.bannerId), .album = {}});
            for (PictureSeed& seeded : slot.pictures) {
                added.album.push_back({.key = seeded.picture,
                                       .url = picture(seeded.picture),
                                       .fileName = std::move(seeded.fileName),
                                       .active = seeded.active,
                                       .sortOrder = seeded.sortOrder,
                                       .text = std::move(seeded.text),
                                       .twitterLink = std::move(seeded.twitterLink)});
            }
        }
        lands.push_back(std::move(land));
    }
    for (LandRecord& land : lands) service.AddLand(std::move(land));
    for (auto& [wallet, landIdsOfWallet] : gated) service.SetGatedLands(wallet, std::move(landIdsOfWallet));
    service.SetPictureAddress(servicesBaseUrl);
    return {};
}

}  // namespace localservices
