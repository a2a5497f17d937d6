#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/SettingsLoad.h"
#include "platform/json/Member.h"
#include "platform/json/Value.h"
#include "services/LocalServices.h"

namespace localservices {

// A position in degrees, as the location update sends it.
struct GeoPosition {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoPosition&) const = default;
};

// One user the user service knows. The previews, the ban state and the
// session record are all answered from this record, so a change shows in
// every one of them.
struct UserRecord {
    std::int64_t id = 0;
    std::string firstName{};
    std::string lastName{};  // as the registration sent it; "" for none
    // The handle: user name and user code, unique among the users.
    std::string userName{};
    std::string userCode{};
    std::string photo{};          // the profile picture's address
    std::string minifiedPhoto{};  // a small profile picture's address; "" for none
    std::string city{};
    std::string country{};
    std::string firebaseId{};  // "" for none
    bool admin = false;
    bool banned = false;
    bool approved = false;
    bool ghost = false;
    // The members of the session profile the record does not hold itself
    // (age, gender, games, ...), as a profile update sent them: a JSON object.
    json::Value profile = json::Value::object();
    // The session settings as a profile update sent them; null for none.
    json::Value settings{};
    // The last position the user sent; none before that.
    std::optional<GeoPosition> location{};
    // The members of the user's preferences but the id (discovery, gender,
    // age range, ...), as the preference operation answers them: a JSON
    // object; null for none.
    json::Value preferences{};
};

// What the user service answers that belongs to no user: its feature flags,
// the application's version, and how it signs addresses. The built-in
// values are those of the shipped file (data/user_service.json); a
// deployment's come only from its file.
struct UserServiceSettings {
    struct FeatureFlags {
        bool appleLoginEnabled = false;
        bool zendriaEnabled = true;
        bool askForRatingEnabled = true;
        bool permissionRequiredEnabled = false;
        bool zendriaFriendRequestEnabled = true;

        static constexpr auto fields =
            std::tuple{json::Field("apple_login_enabled", &FeatureFlags::appleLoginEnabled),
                       json::Field("zendria_enabled", &FeatureFlags::zendriaEnabled),
                       json::Field("ask_for_rating_enabled", &FeatureFlags::askForRatingEnabled),
                       json::Field("permission_required_enabled", &FeatureFlags::permissionRequiredEnabled),
                       json::Field("zendria_friend_request_enabled", &FeatureFlags::zendriaFriendRequestEnabled)};
    };
    struct AppVersion {
        std::string android = "1.0.0";
        std::string ios = "1.0.0";

        static constexpr auto fields =
            std::tuple{json::Field("android", &AppVersion::android), json::Field("ios", &AppVersion::ios)};
    };

    FeatureFlags featureFlags{};
    AppVersion appVersion{};
    // The key of the signatures of signed addresses; never written to the log.
    std::string urlSigningSecret = "local-url-signing-secret";
    // How long a signed address is valid, in seconds.
    std::int64_t signedUrlLifetime = 900;

    static constexpr auto fields =
        std::tuple{json::Field("feature_flags", &UserServiceSettings::featureFlags),
                   json::Field("app_version", &UserServiceSettings::appVersion),
                   json::Field("url_signing_secret", &UserServiceSettings::urlSigningSecret),
                   json::Field("signed_url_lifetime", &UserServiceSettings::signedUrlLifetime)};
};

// What the log operations report.
enum class UserLogKind { WorldEntry, WorldExit, RoomJoin, RoomLeave, Activity };

struct UserLog {
    UserLogKind kind;
    std::int64_t caller = 0;  // the user of the service token
    json::Value body;         // null for the markers, which take no body
    std::string text;         // the body exactly as sent, numbers as written
};

struct IpBan {
    std::int64_t caller = 0;  // the admin who asked
    std::string ipAddress;
    std::int64_t userId = 0;  // 0 when the request named none
    std::optional<std::string> reason;

    bool operator==(const IpBan&) const = default;
};

// The user service held in memory: profiles, session records, registration,
// previews, handles, preferences and recommendations, logs, moderation,
// feature flags, the app version and signed addresses under "/user-api",
// answered in the JSON of the real one. A request is authorised by
// "Token-V2 " and a service token that the token service's registry knows;
// its user is the caller. Refusals answer {"error": text} and change
// nothing; they are checked in this order: 401 (no known token), 400 (a
// body, member, path parameter or header of the wrong shape, a needed key or
// query parameter missing, a position off the globe), 403 (an admin
// operation from a non-admin, an update or read of another user's own
// data), 404 (an unknown user or handle), 409 (an update to a handle another
// user has, a registration of a caller who has a record).
//
// Session records are answered from a cache: a user's copy is made at its
// first read and dropped by the service's own changes to the user and by
// the invalidation operations, so a record that AddUser replaces shows in
// the reads only once its copy is invalidated.
// Routes run on server threads, so all state sits behind one lock.
class LocalUserService {
public:
    // Shares the registry of issued service tokens of `tokens`, which must
    // outlive this object.
    explicit LocalUserService(const LocalServices& tokens);
    LocalUserService(const LocalUserService&) = delete;
    LocalUserService& operator=(const LocalUserService&) = delete;

    // Every endpoint, under the user service's path prefix. The handlers
    // refer to this object, which must outlive any server that serves them.
    std::vector<Route> Routes();

    // Adds the user, or replaces the one with the same id. The record's
    // profile keeps only the members the record does not hold itself.
    void AddUser(UserRecord user);
    void UseSettings(UserServiceSettings settings);

    std::optional<UserRecord> User(std::int64_t id) const;
    // In the order received.
    std::vector<UserLog> Logs() const;
    std::vector<IpBan> IpBans() const;

private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    void Approve(const Request& req, Response& res);
    void NeedsReview(const Request& req, Response& res);
    void DeleteUser(const Request& req, Response& res);
    void ApprovedIds(const Request& req, Response& res);
    void PreviewsByFirebaseId(const Request& req, Response& res);
    void PreviewsById(const Request& req, Response& res);
    void UpdateLocation(const Request& req, Response& res);
    void UpdateProfile(const Request& req, Response& res);
    void LogWorldEntry(const Request& req, Response& res);
    void LogWorldExit(const Request& req, Response& res);
    void LogRoomJoin(const Request& req, Response& res);
    void LogRoomLeave(const Request& req, Response& res);
    void LogActivity(const Request& req, Response& res);
    void BanIpAddresses(const Request& req, Response& res);
    void BanStatus(const Request& req, Response& res);
    void FindUser(const Request& req, Response& res);
    void UsernameExists(const Request& req, Response& res);
    void UpdateUsername(const Request& req, Response& res);
    void UpdateUserCode(const Request& req, Response& res);
    void FriendPreviews(const Request& req, Response& res);
    void SessionUserProfile(const Request& req, Response& res);
    void FullUserProfile(const Request& req, Response& res);
    void InvalidateSessionCache(const Request& req, Response& res);
    void InvalidateAllSessionCache(const Request& req, Response& res);
    void RegisterUser(const Request& req, Response& res);
    void PlayerProfile(const Request& req, Response& res);
    void UserPreferences(const Request& req, Response& res);
    void Recommendations(const Request& req, Response& res);
    void FeatureFlags(const Request& req, Response& res);
    void AppVersion(const Request& req, Response& res);
    void SignedUrls(const Request& req, Response& res);

    // The caller of a request; otherwise the refusal is written to `res`.
    std::optional<std::int64_t> Caller(const Request& req, Response& res) const;
    // The approval and deletion operations: an admin names a user.
    template <typename Change>
    void ModerateUser(const Request& req, Response& res, Change change);
    // The operations whose body is a JSON array of ids, or of texts when
    // `texts`: `reply` makes the answer from the array, under the lock.
    template <typename Reply>
    void AnswerList(const Request& req, Response& res, bool texts, Reply reply);
    // The previews of the users a list of ids names, under the key.
    void AnswerPreviews(const Request& req, Response& res, const char* listKey,
                        json::Value (*preview)(const UserRecord&));
    void LogRoom(UserLogKind kind, const Request& req, Response& res);
    void LogMarker(UserLogKind kind, const Request& req, Response& res);
    // Gives the caller a new user name or user code.
    void UpdateHandle(const Request& req, Response& res, const char* key, bool userCode);

    // The user holding the handle, other than `except`; nullptr for none.
    const UserRecord* HandleHolder(const std::string& userName, const std::string& userCode, std::int64_t except) const;
    json::Value SessionRecord(const UserRecord& user) const;
    // The session record of the user the request may read, from the cache;
    // under the lock, after the caller and the version header were checked.
    void AnswerSessionRecord(std::int64_t caller, std::int64_t id, Response& res);
    // Whether the caller is a known admin; under the lock.
    bool IsAdmin(std::int64_t caller) const;

    const LocalServices& tokens_;
    mutable std::mutex mutex_;
    std::map<std::int64_t, UserRecord> users_;
    std::vector<UserLog> logs_;
    std::vector<IpBan> ipBans_;
    // The session records as first read, by user id.
    std::map<std::int64_t, json::Value> sessionCache_;
    UserServiceSettings settings_;
};

// Seeds the user service from a users file (data/users.json): {"users":
// [records]}, each record with "id" (above 0, unique), "first_name",
// "user_name" and "user_code" (a handle no other record has) and optionally
// "photo", "minified_photo", "city", "country", "firebase_id" (texts),
// "admin", "banned", "approved", "ghost" (booleans), "profile" (an object),
// "settings" and "preferences" (an object of the preference members but the
// id). "{services}" in the photos stands for `servicesBaseUrl`.
// An unreadable file or a bad record changes nothing, and the error names
// the file and the record.
SettingsLoad LoadUsers(const std::string& path, const std::string& servicesBaseUrl, LocalUserService& service);

// Reads the user service's settings from a settings file
// (data/user_service.json); keys the file leaves out take the built-in
// values. An unreadable file, an empty signing secret or a lifetime that is
// not above 0 changes nothing, and the error names no value of the file.
SettingsLoad LoadUserService(const std::string& path, UserServiceSettings& settings);

}  // namespace localservices
