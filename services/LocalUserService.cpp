/*
 * Serves the user service's HTTP endpoints from records held in memory: moderation, previews,
 * profiles, handles, logs, registration, recommendations and signed addresses. Routes pairs path
 * patterns with member handlers, and a handler first has the caller's service token resolved, then
 * checks the body, and only then takes mutex_ to read or change the shared maps and lists. Helpers
 * that touch those maps take no lock and count on the handler holding it. Session records are
 * built from the user record on first read and kept in sessionCache_, so a handler that changes a
 * record also erases its entry. The two loaders at the end check a whole document before they hand
 * anything over.
 */
#include "services/LocalUserService.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/ApiBaseUrlManager.h"
#include "app/NortaqService.h"
#include "platform/engine/AtomicFile.h"
#include "platform/http/Url.h"
#include "platform/json/Json.h"
#include "services/Replies.h"

namespace localservices {

namespace {

using replies::Answer;
using replies::Refuse;

// ---- reading request bodies

enum class Kind { Text, Integer, Number, Boolean, Object, Array };

// The wording, article included, completes the refusal messages, as in "user_id must be an
// integer" or "Every element must be text".
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "text";
        case Kind::Integer:
            return "an integer";
        case Kind::Number:
            return "a number";
        case Kind::Boolean:
            return "a boolean";
        case Kind::Object:
            return "an object";
        case Kind::Array:
            return "an array";
    }
    return "?";
}

// Number accepts whole numbers as well as fractions, so a latitude of 52 passes. Integer adds a
// range test for unsigned values: 9223372036854775807 passes, while 9223372036854775808 is refused
// here, before a later read as a signed 64-bit id could turn it into another number.
bool IsKind(const json::Value& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return value.is_string();
        case Kind::Integer:
            // Ids are 64-bit signed: a larger natural number is no id.
            return value.is_number_integer() &&
                   (!value.is_number_unsigned() ||
                    value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        case Kind::Number:
            return value.is_number();
        case Kind::Boolean:
            return value.is_boolean();
        case Kind::Object:
            return value.is_object();
        case Kind::Array:
            return value.is_array();
    }
    return false;
}

// One expected member of a request body. An entry written with two values is optional; only a
// third value of true makes the member required.
struct Key {
    const char* name;
    Kind kind;
    bool required = false;
};

// Whether the members of `object` that the keys name are of their kinds. The
// client leaves out members at their defaults (0, "", an empty list), so an
// absent or null member is fine unless it is required; otherwise `error`
// says which member is at fault. `where` prefixes nested members' names.
bool CheckMembers(const json::Value& object, std::initializer_list<Key> keys, std::string& error,
                  const std::string& where = "") {
    for (const Key& key : keys) {
        const auto found = object.find(key.name);
        // An explicit null counts as absent, so a required member sent as null is refused as
        // missing. Handlers can therefore read a required member with at() and no null test once
        // this check has passed.
        const bool present = found != object.end() && !found->is_null();
        if (!present) {
            if (!key.required) continue;
            error = "Missing " + where + key.name;
            return false;
        }
        if (!IsKind(*found, key.kind)) {
            // With where set to "location.", a latitude sent as text gives "location.latitude must
            // be a number". The first bad member ends the check, so an answer names one problem at
            // a time.
            error = where + key.name + " must be " + KindName(key.kind);
            return false;
        }
    }
    return true;
}

// An empty array passes. The message does not name the array, so callers that check a nested list
// put its name in front, as in "photos: Every element must be text".
bool CheckElements(const json::Value& array, Kind kind, std::string& error) {
    for (const json::Value& element : array) {
        if (!IsKind(element, kind)) {
            error = std::string("Every element must be ") + KindName(kind);
            return false;
        }
    }
    return true;
}

// Members read after CheckMembers: absent and null give the fallback.
std::int64_t IdAt(const json::Value& object, const char* key) {
    // The kind is not tested again here, which is why CheckMembers must have passed first. The
    // fallback of 0 also serves as "no id": handlers that compare a sent id with the caller's
    // refuse a body that left it out.
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? 0 : found->get<std::int64_t>();
}

// A left-out coordinate reads as 0, so a location object without members means latitude 0 and
// longitude 0.
double NumberAt(const json::Value& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? 0 : found->get<double>();
}

// Nothing and an empty text are different results: UpdateProfile keeps the old value for the first
// and stores the empty text for the second.
std::optional<std::string> TextAt(const json::Value& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    return found->get<std::string>();
}

// Three outcomes, so that a flag left out of an update can be told from one sent as false.
std::optional<bool> FlagAt(const json::Value& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    return found->get<bool>();
}

// A JSON array of the one kind; otherwise the refusal is written to `res`.
std::optional<json::Value> ReadArray(const httplib::Request& req, httplib::Response& res, Kind element) {
    std::string error;
    // Either the reader sets the error, or the next line does for a body that is no array, or
    // CheckElements does for a bad element. All three end in the same 400, and the caller has
    // nothing left to do but return.
    std::optional<json::Value> body = replies::ReadJson(req, error);
    if (body && !body->is_array()) error = "Body is not a JSON array";
    if (body && body->is_array() && CheckElements(*body, element, error)) return body;
    Refuse(res, 400, error);
    return std::nullopt;
}

// A JSON object whose members are of their kinds; otherwise the refusal is
// written to `res`.
std::optional<json::Value> ReadObject(const httplib::Request& req, httplib::Response& res,
                                      std::initializer_list<Key> keys) {
    std::string error;
    std::optional<json::Value> body = replies::ReadJsonObject(req, error);
    // CheckMembers runs only on a body that was read, so the error always comes from the step that
    // failed.
    if (body && CheckMembers(*body, keys, error)) return body;
    Refuse(res, 400, error);
    return std::nullopt;
}

// Percent-decoding of one path segment; "+" stays itself. Nothing for a
// broken escape.
std::optional<std::string> DecodeSegment(std::string_view raw) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            decoded += raw[i];
            continue;
        }
        // Both digits must lie inside the text. For "%41" at i = 0, i + 2 is 2 and the size 3, so
        // it decodes; for "%4" the size is 2 and the result is nothing.
        if (i + 2 >= raw.size()) return std::nullopt;
        const int high = hex(raw[i + 1]);
        const int low = hex(raw[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, the slash. The decoded character is appended and not
        // looked at again, so "%2541" becomes "%41" and stays so.
        decoded += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step then passes the percent sign.
        i += 2;
    }
    return decoded;
}

// ---- replies

const json::Value kOk = {{"status", "OK"}, {"error", nullptr}};

// A default-made json::Value is null, so an empty text in the record reaches the client as null
// and not as "".
json::Value TextOrNull(const std::string& text) {
    return text.empty() ? json::Value() : json::Value(text);
}

// The narrowest preview, used by FindUser for a "guest/" target. It leaves out the city, the user
// code and the Firebase id that FriendPreview gives.
json::Value GuestPreview(const UserRecord& user) {
    return {{"user_id", user.id}, {"photo", user.photo}, {"first_name", user.firstName}};
}

// Also the base that LightPreview extends, so a key added here shows up in the friends list too.
json::Value FriendPreview(const UserRecord& user) {
    return {{"user_id", user.id}, {"photo", user.photo},        {"first_name", user.firstName},
            {"city", user.city},  {"user_code", user.userCode}, {"firebase_id", TextOrNull(user.firebaseId)}};
}

// Adds the moderation and ghost flags and the small picture to the friend preview.
json::Value LightPreview(const UserRecord& user) {
    json::Value preview = FriendPreview(user);
    preview["banned"] = user.banned;
    preview["is_ghost"] = user.ghost;
    preview["minified_profile_picture"] = TextOrNull(user.minifiedPhoto);
    return preview;
}

// The session profile's members that the record holds itself; a profile
// update's values for them go to the record, never to its stored profile.
constexpr std::string_view kRecordMembers[] = {"id",       "name",      "user_name",      "user_code",       "address",
                                               "is_ghost", "is_banned", "zendria_banned", "profile_approved"};

// Runs whenever a profile from outside is stored. Whatever comes in, null included, leaves as an
// object, which SessionRecord and PhotosOf rely on when they look up and set members by name.
// Stripping the record's own members means a sent "is_banned" of false is dropped and the record's
// flag stays the one source.
void KeepOwnMembers(json::Value& profile) {
    if (!profile.is_object()) {
        profile = json::Value::object();
        return;
    }
    for (std::string_view key : kRecordMembers) profile.erase(std::string(key));
}

// The record's photo is the first of the photos a profile update or the
// registration sent: those photos while they agree with it, else the
// record's one; none when the user has no photo.
std::optional<json::Value> PhotosOf(const UserRecord& user) {
    // With stored photos ["a", "b"] and photo "a" the result is both; with photo "c" it is ["c"].
    // A stored empty list counts as agreeing only while the record's photo is empty too, and is
    // then returned as an empty list, not as nothing.
    const auto photos = user.profile.find("photos");
    if (photos != user.profile.end() && photos->is_array() &&
        (photos->empty() ? user.photo.empty() : photos->front() == user.photo)) {
        return *photos;
    }
    if (user.photo.empty()) return std::nullopt;
    return json::Value::array({user.photo});
}

// A member of the user's stored profile, or the fallback when it has none.
json::Value ProfileMember(const UserRecord& user, const char* key, json::Value fallback) {
    const auto found = user.profile.find(key);
    // A stored null gives the fallback as well, so a list such as "games" comes out as an array
    // even when the profile holds null for it.
    return found == user.profile.end() || found->is_null() ? std::move(fallback) : *found;
}

// The user as another user sees it, for the recommendations: every key the
// client requires is there, null where the record has no value.
json::Value OtherUsersProfile(const UserRecord& user) {
    // Keys come from two places: identity, handle and address from the record itself, the rest
    // from the stored profile with a fallback for each. Both distances are always null, as no
    // position is compared here.
    json::Value profile = {{"id", user.id},
                           {"age", ProfileMember(user, "age", 0)},
                           {"name", user.firstName},
                           {"user_name", user.userName},
                           {"photos", PhotosOf(user).value_or(json::Value::array())},
                           {"games", ProfileMember(user, "games", json::Value::array())},
                           {"distance", {{"miles", nullptr}, {"kilometers", nullptr}}},
                           {"address", {{"city", user.city}, {"country", user.country}}},
                           {"card_modules", ProfileMember(user, "card_modules", nullptr)},
                           {"is_public_figure", ProfileMember(user, "is_public_figure", false)},
                           {"is_border_on", ProfileMember(user, "is_border_on", false)},
                           {"is_badge_on", ProfileMember(user, "is_badge_on", false)},
                           {"only_friends", ProfileMember(user, "only_friends", false)},
                           {"chat_color", ProfileMember(user, "chat_color", nullptr)}};
    // The one key that is left out, not sent as null, when the profile has no text for it.
    if (const json::Value gender = ProfileMember(user, "gender", nullptr); gender.is_string())
        profile["gender"] = gender;
    return profile;
}

// A decimal id in the path (the route's first group); otherwise the refusal
// is written to `res`.
std::optional<std::int64_t> PathId(const httplib::Request& req, httplib::Response& res, const std::string& name) {
    // matches[1] exists only for routes whose pattern has a group, so this may be called only from
    // handlers of such routes. The name goes into the refusal and nowhere else.
    std::optional<std::int64_t> id = replies::ParseId(req.matches[1].str());
    if (!id) Refuse(res, 400, "Invalid " + name);
    return id;
}

// The session reads' optional version: a whole number when sent; otherwise
// the refusal is written to `res`.
bool CheckVersionHeader(const httplib::Request& req, httplib::Response& res) {
    constexpr const char* kVersion = "X-API-VERSION";
    // A request without the header passes, and the parsed number is dropped: the version is
    // checked for form and does not change the answer.
    if (!req.has_header(kVersion) || replies::ParseId(req.get_header_value(kVersion))) return true;
    Refuse(res, 400, std::string(kVersion) + " must be a whole number");
    return false;
}

// HMAC-SHA256 of the text under the secret, in lower-case hex.
std::string Signature(const std::string& secret, const std::string& text) {
    // The buffer has room for the largest digest the library makes, and HMAC reports the real size
    // in length. For SHA-256 that is 32 bytes, hence 64 hex characters.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 is not available");
    }
    constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 gives kHex[10] and kHex[7], "a7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace

// LocalServices cannot be copied, so the service works on the caller's object, which must outlive
// it.
LocalUserService::LocalUserService(const LocalServices& tokens) : tokens_(tokens) {}

// Turns the table of member pointers into routes whose handlers call back into this object. They
// capture this, so the service must outlive any server that holds the routes and must not move
// while they are in use.
std::vector<Route> LocalUserService::Routes() {
    using Handler = void (LocalUserService::*)(const Request&, Response&);
    struct Entry {
        const char* method;
        const char* path;
        Handler handler;
    };
    // Each path is a regular expression matched against the whole path, so
    // "/zd-user/profile/session-user" does not also take ".../session-user/by-id/7". A handler
    // that calls PathId needs its id in the first group.
    static constexpr Entry kTable[] = {
        {"POST", "/zd-user/profile/approve", &LocalUserService::Approve},
        {"POST", "/zd-user/profile/needs-review", &LocalUserService::NeedsReview},
        {"POST", "/zd-user/profile/delete-user", &LocalUserService::DeleteUser},
        {"POST", "/zd-user/profile/approved", &LocalUserService::ApprovedIds},
        {"POST", "/zd-user/profiles/all/findByFirebaseId", &LocalUserService::PreviewsByFirebaseId},
        {"POST", "/zd-user/profiles/all/findByTizmoId", &LocalUserService::PreviewsById},
        {"POST", "/zd-user/profile/update-location", &LocalUserService::UpdateLocation},
        {"POST", "/zd-user/profile/session-user", &LocalUserService::UpdateProfile},
        {"POST", "/zd-user/user-log/zendria-entry-event", &LocalUserService::LogWorldEntry},
        {"POST", "/zd-user/user-log/zendria-exit-event", &LocalUserService::LogWorldExit},
        {"POST", "/zd-user/user-log/photon-join-event-info", &LocalUserService::LogRoomJoin},
        {"POST", "/zd-user/user-log/photon-exit-event-info", &LocalUserService::LogRoomLeave},
        {"POST", "/zd-user/user-log/activity", &LocalUserService::LogActivity},
        {"POST", "/zd-user/moderation/ban-ip-address", &LocalUserService::BanIpAddresses},
        {"POST", "/zd-user/moderation/user-ban-status", &LocalUserService::BanStatus},
        // Both finds, told apart from the target as sent (see FindUser);
        // the decoded path may hold any character.
        {"GET", "/zd-user/username/findUser/[\\s\\S]*", &LocalUserService::FindUser},
        {"GET", "/zd-user/username/exists", &LocalUserService::UsernameExists},
        {"POST", "/zd-user/friends/profiles/findAllByTizmoId", &LocalUserService::FriendPreviews},
        {"POST", "/zd-user/username/update", &LocalUserService::UpdateUsername},
        {"POST", "/zd-user/usercode/update", &LocalUserService::UpdateUserCode},
        {"GET", "/zd-user/profile/session-user", &LocalUserService::SessionUserProfile},
        {"GET", "/zd-user/profile/session-user/by-id/([^/]+)", &LocalUserService::FullUserProfile},
        {"POST", "/zd-user/profile/session-user/cache/invalidate", &LocalUserService::InvalidateSessionCache},
        {"POST", "/zd-user/profile/session-user/cache/invalidate/all", &LocalUserService::InvalidateAllSessionCache},
        {"POST", "/zd-user/profile/register", &LocalUserService::RegisterUser},
        {"GET", "/zd-user/zendria/photon/profile/([^/]+)", &LocalUserService::PlayerProfile},
        {"GET", "/zd-user/recommendation/preference/([^/]+)", &LocalUserService::UserPreferences},
        {"POST", "/zd-user/recommendation/profiles", &LocalUserService::Recommendations},
        {"GET", "/zd-user/feature-flags", &LocalUserService::FeatureFlags},
        {"GET", "/zd-user/app-version", &LocalUserService::AppVersion},
        {"POST", "/zd-user/signed-urls", &LocalUserService::SignedUrls},
    };
    // The prefix goes in front of every pattern, and FindUser and SignedUrls build their own paths
    // from the same call, so the three must keep using the same service name.
    const std::string& prefix = ApiBaseUrlManager::UrlPrefix(NortaqService::User);
    std::vector<Route> routes;
    for (const Entry& entry : kTable) {
        // The member pointer is copied into the lambda, so a route does not depend on the loop
        // variable.
        routes.push_back(
            {entry.method, prefix + entry.path,
             [this, handler = entry.handler](const Request& req, Response& res) { (this->*handler)(req, res); }});
    }
    return routes;
}

// A user with the same id is replaced whole. The profile is cleaned before the lock is taken, as
// the record is still this call's own copy. Handles are not compared here; LoadUsers does that for
// the users of its file.
void LocalUserService::AddUser(UserRecord user) {
    KeepOwnMembers(user.profile);
    std::lock_guard lock(mutex_);
    const std::int64_t id = user.id;
    users_.insert_or_assign(id, std::move(user));
}

// Replaces the settings in one step under the lock, so FeatureFlags, AppVersion and SignedUrls see
// either the old set or the new one.
void LocalUserService::UseSettings(UserServiceSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
}

// Returns a copy, which stays valid after the lock is released and does not follow later changes.
std::optional<UserRecord> LocalUserService::User(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    auto found = users_.find(id);
    if (found == users_.end()) return std::nullopt;
    return found->second;
}

// A snapshot in the order logged; entries added later do not appear in it.
std::vector<UserLog> LocalUserService::Logs() const {
    std::lock_guard lock(mutex_);
    return logs_;
}

std::vector<IpBan> LocalUserService::IpBans() const {
    std::lock_guard lock(mutex_);
    return ipBans_;
}

// Resolves the token to a user id or writes the 401. An id does not imply a record in users_, so
// handlers that need one look it up themselves, and RegisterUser depends on a caller that has
// none. Handlers call this before taking mutex_, so the two services' locks are not nested.
std::optional<std::int64_t> LocalUserService::Caller(const Request& req, Response& res) const {
    return tokens_.ServiceCaller(req, res);
}

// A handle is the pair of name and code: "ann" with "1" and "ann" with "2" can both exist. The
// exception lets a user keep or resend its own handle without colliding with itself. The pointer
// leads into users_, so it may be used only while the caller holds the lock.
const UserRecord* LocalUserService::HandleHolder(const std::string& userName, const std::string& userCode,
                                                 std::int64_t except) const {
    for (const auto& [id, user] : users_) {
        if (id != except && user.userName == userName && user.userCode == userCode) return &user;
    }
    return nullptr;
}

json::Value LocalUserService::SessionRecord(const UserRecord& user) const {
    // Starts from the stored profile and lays the record's members over it, so for a key held in
    // both places the record wins.
    json::Value profile = user.profile;
    profile["id"] = user.id;
    profile["name"] = user.firstName;
    profile["user_name"] = user.userName;
    profile["user_code"] = user.userCode;
    std::optional<json::Value> photos = PhotosOf(user);
    // Removed before it is set again, so that a stored list which no longer agrees with the record
    // cannot stay behind when PhotosOf gives nothing.
    profile.erase("photos");
    if (photos) profile["photos"] = std::move(*photos);
    profile["address"] = {{"city", user.city}, {"country", user.country}};
    profile["is_ghost"] = user.ghost;
    profile["is_banned"] = user.banned;
    // Both ban members mirror the one flag in the record.
    profile["zendria_banned"] = user.banned;
    // A profile that waits for review has no approval state yet.
    if (user.approved) profile["profile_approved"] = "approved";
    return {{"profile", std::move(profile)}, {"settings", user.settings}, {"error", nullptr}};
}

// ---- profiles

template <typename Change>
void LocalUserService::ModerateUser(const Request& req, Response& res, Change change) {
    // The frame shared by the moderation actions: it authorises, finds the target and applies the
    // change. The lock is held while the change runs, so the change may touch users_ directly but
    // must not lock.
    auto caller = Caller(req, res);
    if (!caller) return;
    auto body = ReadObject(req, res, {{"user_id", Kind::Integer}});
    if (!body) return;
    std::lock_guard lock(mutex_);
    auto self = users_.find(*caller);
    // Tested before the target is looked up, so a caller who is no admin gets 403 whether or not
    // the user exists. A caller without a record is refused the same way.
    if (self == users_.end() || !self->second.admin) return Refuse(res, 403, "Only an admin may do this");
    // A body without a user_id looks up the id 0, and LoadUsers admits only ids above 0.
    auto user = users_.find(IdAt(*body, "user_id"));
    if (user == users_.end()) return Refuse(res, 404, "User not found");
    // Must come before the change: DeleteUser erases the element, after which user->first could no
    // longer be read.
    sessionCache_.erase(user->first);
    // The change receives the iterator and not the record, so that it can remove the element as
    // well as edit it.
    change(user);
    Answer(res, 200, kOk);
}

void LocalUserService::Approve(const Request& req, Response& res) {
    ModerateUser(req, res, [](auto user) { user->second.approved = true; });
}

// Clears the flag, after which SessionRecord leaves "profile_approved" out altogether.
void LocalUserService::NeedsReview(const Request& req, Response& res) {
    ModerateUser(req, res, [](auto user) { user->second.approved = false; });
}

void LocalUserService::DeleteUser(const Request& req, Response& res) {
    // The iterator is invalid from here on; ModerateUser does not use it again after the change.
    ModerateUser(req, res, [this](auto user) { users_.erase(user); });
}

// The frame of the endpoints that take a list and answer something for each element. With texts
// true the elements must be texts, otherwise integers. The reply function gets the checked array
// and runs with mutex_ held, so it can read users_ freely and must not lock again.
template <typename Reply>
void LocalUserService::AnswerList(const Request& req, Response& res, bool texts, Reply reply) {
    // The id is not kept: any caller with an accepted token may ask about any user.
    if (!Caller(req, res)) return;
    auto asked = ReadArray(req, res, texts ? Kind::Text : Kind::Integer);
    if (!asked) return;
    std::lock_guard lock(mutex_);
    Answer(res, 200, reply(*asked));
}

void LocalUserService::ApprovedIds(const Request& req, Response& res) {
    AnswerList(req, res, false, [this](const json::Value& ids) {
        json::Value approved = json::Value::array();
        // Keeps the order and the repeats of the request and drops unknown or unapproved ids: for
        // [7, 8, 7] with only 7 approved the answer is [7, 7].
        for (const json::Value& id : ids) {
            auto user = users_.find(id.get<std::int64_t>());
            if (user != users_.end() && user->second.approved) approved.push_back(user->first);
        }
        return approved;
    });
}

void LocalUserService::PreviewsByFirebaseId(const Request& req, Response& res) {
    AnswerList(req, res, true, [this](const json::Value& firebaseIds) {
        json::Value profiles = json::Value::array();
        for (const json::Value& firebaseId : firebaseIds) {
            const std::string wanted = firebaseId.get<std::string>();
            if (wanted.empty()) continue;  // a user without a Firebase id is found by none
            // The users are keyed by id, so each Firebase id costs a pass over them.
            for (const auto& [id, user] : users_) {
                if (user.firebaseId == wanted) {
                    profiles.push_back(FriendPreview(user));
                    // One profile at most for each id asked, even if two records carry the same
                    // Firebase id.
                    break;
                }
            }
        }
        return json::Value{{"profiles", std::move(profiles)}, {"error", nullptr}};
    });
}

// The preview function is handed on as a pointer; this and FriendPreviews differ only in the key
// of the list and the preview they pass.
void LocalUserService::PreviewsById(const Request& req, Response& res) {
    AnswerPreviews(req, res, "profiles", &FriendPreview);
}

void LocalUserService::FriendPreviews(const Request& req, Response& res) {
    AnswerPreviews(req, res, "friendProfiles", &LightPreview);
}

void LocalUserService::AnswerPreviews(const Request& req, Response& res, const char* listKey,
                                      json::Value (*preview)(const UserRecord&)) {
    AnswerList(req, res, false, [this, listKey, preview](const json::Value& ids) {
        json::Value profiles = json::Value::array();
        for (const json::Value& id : ids) {
            // Unknown ids are skipped without an error, so the list can be shorter than the one
            // asked for and must be matched by user_id, not by position.
            if (auto user = users_.find(id.get<std::int64_t>()); user != users_.end()) {
                profiles.push_back(preview(user->second));
            }
        }
        return json::Value{{listKey, std::move(profiles)}, {"error", nullptr}};
    });
}

void LocalUserService::UpdateLocation(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto body = ReadObject(req, res, {{"user_id", Kind::Integer}, {"location", Kind::Object, true}});
    if (!body) return;
    const json::Value& location = body->at("location");
    std::string error;
    // The outer check only proved that location is an object; its members are checked here, before
    // NumberAt reads them.
    if (!CheckMembers(location, {{"latitude", Kind::Number}, {"longitude", Kind::Number}}, error, "location.")) {
        return Refuse(res, 400, error);
    }
    // A left-out user_id reads as 0 and is refused here too, so the client has to name itself.
    if (IdAt(*body, "user_id") != *caller) return Refuse(res, 403, "A user may only move itself");
    std::lock_guard lock(mutex_);
    auto user = users_.find(*caller);
    if (user == users_.end()) return Refuse(res, 404, "User not found");
    user->second.location = GeoPosition{NumberAt(location, "latitude"), NumberAt(location, "longitude")};
    // Erased under the same lock as the change, so no reader can cache the earlier record in
    // between.
    sessionCache_.erase(user->first);
    Answer(res, 200, SessionRecord(user->second));
}

// Works in two stages: everything that can be judged from the body alone is refused first, without
// the lock, and the record is touched only after the last refusal. A refused update therefore
// changes nothing.
void LocalUserService::UpdateProfile(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto body = ReadObject(req, res, {{"profile", Kind::Object, true}, {"settings", Kind::Object}});
    if (!body) return;
    const json::Value& profile = body->at("profile");
    std::string error;
    if (!CheckMembers(profile,
                      {{"id", Kind::Integer},
                       {"name", Kind::Text},
                       {"user_name", Kind::Text},
                       {"user_code", Kind::Text},
                       {"photos", Kind::Array},
                       {"address", Kind::Object},
                       {"is_ghost", Kind::Boolean}},
                      error, "profile.")) {
        return Refuse(res, 400, error);
    }
    // Left out, the member becomes null, and so does one sent as null; the is_array and is_object
    // tests below then skip both cases alike.
    const json::Value photos = profile.value("photos", json::Value());
    const json::Value address = profile.value("address", json::Value());
    if (photos.is_array() && !CheckElements(photos, Kind::Text, error))
        return Refuse(res, 400, "profile.photos: " + error);
    if (address.is_object() &&
        !CheckMembers(address, {{"city", Kind::Text}, {"country", Kind::Text}}, error, "profile.address.")) {
        return Refuse(res, 400, error);
    }
    // The id is optional for the kind check but needed in practice: without it the comparison is
    // between 0 and the caller's id.
    if (IdAt(profile, "id") != *caller) return Refuse(res, 403, "A user may only update its own profile");

    std::lock_guard lock(mutex_);
    auto found = users_.find(*caller);
    if (found == users_.end()) return Refuse(res, 404, "User not found");
    UserRecord& user = found->second;
    // A member the client left out keeps its value.
    const std::string userName = TextAt(profile, "user_name").value_or(user.userName);
    // Together with the name this forms the handle as it would be after the update. When only the
    // name "bob" is sent by a user with the code "12", the pair looked up is "bob" and "12".
    const std::string userCode = TextAt(profile, "user_code").value_or(user.userCode);
    // Checked before the first assignment, as a refusal further down would leave the record half
    // updated.
    if (HandleHolder(userName, userCode, user.id) != nullptr) return Refuse(res, 409, "Another user has this handle");

    user.firstName = TextAt(profile, "name").value_or(user.firstName);
    user.userName = userName;
    user.userCode = userCode;
    // An empty list clears the photo, while a list that was left out keeps it. The first element
    // is taken so that PhotosOf finds the stored list in agreement with the record.
    if (photos.is_array()) user.photo = photos.empty() ? "" : photos.front().get<std::string>();
    if (address.is_object()) {
        // City and country are kept one by one, so an address with only a city leaves the country
        // as it was.
        user.city = TextAt(address, "city").value_or(user.city);
        user.country = TextAt(address, "country").value_or(user.country);
    }
    user.ghost = FlagAt(profile, "is_ghost").value_or(user.ghost);
    // Approval and bans are the moderators' to change, not the user's.
    user.profile = profile;
    // The stored profile has just been replaced whole by the sent one, not merged: a member that
    // lives only there, such as "games", is gone if the client left it out. The record's own
    // members are stripped again because the copy still holds them.
    KeepOwnMembers(user.profile);
    // Settings are replaced as a whole too, and only when an object was sent.
    if (body->contains("settings") && body->at("settings").is_object()) user.settings = body->at("settings");
    sessionCache_.erase(user.id);
    Answer(res, 200, SessionRecord(user));
}

// ---- logs

void LocalUserService::LogMarker(UserLogKind kind, const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    std::lock_guard lock(mutex_);
    // The body is neither parsed nor checked: the parsed part of the entry stays null and the text
    // is kept as it came, so an empty body is logged as well.
    logs_.push_back({kind, *caller, json::Value(), req.body});
    Answer(res, 200, kOk);
}

void LocalUserService::LogWorldEntry(const Request& req, Response& res) {
    LogMarker(UserLogKind::WorldEntry, req, res);
}

void LocalUserService::LogWorldExit(const Request& req, Response& res) {
    LogMarker(UserLogKind::WorldExit, req, res);
}

// Shared by joining and leaving, which differ only in the kind logged. The entry is filed under
// the token's user; a user_id in the body is checked for its kind and stays in the body, but does
// not decide whose entry it is.
void LocalUserService::LogRoom(UserLogKind kind, const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto body = ReadObject(
        req, res, {{"room_name", Kind::Text, true}, {"players", Kind::Array, true}, {"user_id", Kind::Integer}});
    if (!body) return;
    std::string error;
    // The outer check proves only that players is an array. An empty one is accepted.
    if (!CheckElements(body->at("players"), Kind::Text, error)) return Refuse(res, 400, "players: " + error);
    std::lock_guard lock(mutex_);
    // Keeps both forms: the parsed body, moved since it is not needed again, and the text as
    // received.
    logs_.push_back({kind, *caller, std::move(*body), req.body});
    Answer(res, 200, kOk);
}

void LocalUserService::LogRoomJoin(const Request& req, Response& res) {
    LogRoom(UserLogKind::RoomJoin, req, res);
}

void LocalUserService::LogRoomLeave(const Request& req, Response& res) {
    LogRoom(UserLogKind::RoomLeave, req, res);
}

void LocalUserService::LogActivity(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    // Every member but the emulator flag is left out at its default.
    auto body = ReadObject(req, res,
                           {{"device_os", Kind::Text},
                            {"device_model_num", Kind::Integer},
                            {"device_serial_num", Kind::Integer},
                            {"sdk_version", Kind::Integer},
                            {"tizmo_app_version", Kind::Integer},
                            {"cpu", Kind::Integer},
                            {"ram", Kind::Integer},
                            {"is_emulator", Kind::Boolean, true},
                            {"network_operator", Kind::Text},
                            {"device_permissions", Kind::Text},
                            {"location", Kind::Object},
                            {"installation_id", Kind::Integer},
                            {"localization", Kind::Object},
                            {"graphics_api", Kind::Text}});
    if (!body) return;
    std::string error;
    const std::optional<std::string> os = TextAt(*body, "device_os");
    // The comparison is exact, so "android" or "IOS" is refused, while a body without the member
    // passes.
    if (os && *os != "ANDROID" && *os != "iOS") return Refuse(res, 400, "device_os must be ANDROID or iOS");
    // Left out, it becomes an empty object, which passes the check below since neither member is
    // required. It is a copy, so moving the body into the log later does not disturb it.
    const json::Value location = body->value("location", json::Value::object());
    const json::Value localization = body->value("localization", json::Value::object());
    if (!CheckMembers(location, {{"latitude", Kind::Number}, {"longitude", Kind::Number}}, error, "location.") ||
        !CheckMembers(localization, {{"language", Kind::Text}, {"country_code", Kind::Integer}}, error,
                      "localization.")) {
        return Refuse(res, 400, error);
    }
    std::lock_guard lock(mutex_);
    logs_.push_back({UserLogKind::Activity, *caller, std::move(*body), req.body});
    Answer(res, 200, kOk);
}

// ---- moderation

void LocalUserService::BanIpAddresses(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto body = ReadObject(req, res, {{"ip_addresses", Kind::Array, true}});
    if (!body) return;
    std::string error;
    // Gathered on the side first, so one bad element refuses the whole request and none of the
    // bans before it is stored.
    std::vector<IpBan> bans;
    for (const json::Value& item : body->at("ip_addresses")) {
        if (!item.is_object()) return Refuse(res, 400, "Every element of ip_addresses must be an object");
        if (!CheckMembers(item, {{"ip_address", Kind::Text, true}, {"user_id", Kind::Integer}, {"reason", Kind::Text}},
                          error, "ip_addresses[].")) {
            return Refuse(res, 400, error);
        }
        bans.push_back(
            {*caller, item.at("ip_address").get<std::string>(), IdAt(item, "user_id"), TextAt(item, "reason")});
    }
    // The admin test needs users_ and so comes after the body checks: a malformed body is answered
    // 400 even for a caller who is no admin.
    std::lock_guard lock(mutex_);
    auto self = users_.find(*caller);
    if (self == users_.end() || !self->second.admin) return Refuse(res, 403, "Only an admin may do this");
    // Appends, so banning the same address twice leaves two entries. The ban is recorded with the
    // caller who made it and does not set the banned flag of the user named in it.
    ipBans_.insert(ipBans_.end(), bans.begin(), bans.end());
    Answer(res, 200, kOk);
}

void LocalUserService::BanStatus(const Request& req, Response& res) {
    AnswerList(req, res, false, [this](const json::Value& ids) {
        json::Value status = json::Value::array();
        for (const json::Value& id : ids) {
            const auto userId = id.get<std::int64_t>();
            auto user = users_.find(userId);
            // Tested before the iterator is read, as an unknown id has no record behind it. Such
            // an id still gets an entry with both flags false, so the answer has one entry for
            // each id asked, in the same order.
            const bool known = user != users_.end();
            status.push_back({{"user_id", userId},
                              {"is_banned", known && user->second.banned},
                              {"is_approved", known && user->second.approved}});
        }
        return json::Value{{"status", std::move(status)}};
    });
}

// ---- handles

void LocalUserService::FindUser(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    // The user code is one path segment of any characters once decoded, "/"
    // among them, so the segment is read from the target as sent: the
    // decoded path cannot tell "guest/1234" from the code "guest/1234".
    const std::string prefix = ApiBaseUrlManager::UrlPrefix(NortaqService::User) + "/zd-user/username/findUser/";
    std::string_view target = req.target;
    // Cuts off the query. Without a "?" find returns npos and substr keeps the whole target.
    target = target.substr(0, target.find('?'));
    // The route matched the decoded path, but this compares the text as sent, so a target with
    // escapes in its fixed part reaches this handler and is answered 404.
    if (!target.starts_with(prefix)) return Refuse(res, 404, "No such operation");
    target.remove_prefix(prefix.size());
    constexpr std::string_view kGuest = "guest/";
    const bool guest = target.starts_with(kGuest);
    // ".../findUser/guest/1234" asks for the guest preview of the code "1234".
    // ".../findUser/guest%2F1234" does not start with "guest/" as sent, so it asks for the friend
    // preview of the code "guest/1234".
    if (guest) target.remove_prefix(kGuest.size());
    // Must come before decoding: a slash still here separates segments, whereas an escaped one
    // belongs to the code.
    if (target.find('/') != std::string_view::npos) return Refuse(res, 404, "No such operation");
    const std::optional<std::string> userCode = DecodeSegment(target);
    if (!userCode) return Refuse(res, 400, "Invalid user code");
    if (!req.has_param("username")) return Refuse(res, 400, "Missing username");
    std::lock_guard lock(mutex_);
    // Nobody is to be passed over in this search, so the exception is 0, an id LoadUsers does not
    // admit.
    const UserRecord* user = HandleHolder(req.get_param_value("username"), *userCode, 0);
    if (user == nullptr) return Refuse(res, 404, "User not found");
    Answer(res, 200, guest ? GuestPreview(*user) : FriendPreview(*user));
}

void LocalUserService::UsernameExists(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    if (!req.has_param("username")) return Refuse(res, 400, "Missing username");
    const std::string userName = req.get_param_value("username");
    std::lock_guard lock(mutex_);
    bool exists = false;
    // Looks at the name alone, whatever the code. A name reported as existing can still be taken
    // with another code, since UpdateUsername compares the pair.
    for (const auto& [id, user] : users_) exists = exists || user.userName == userName;
    Answer(res, 200, {{"exists", exists}});
}

// Changes one half of the caller's handle. The key is the body member to read and also the name
// given in a refusal; userCode tells which half it replaces.
void LocalUserService::UpdateHandle(const Request& req, Response& res, const char* key, bool userCode) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto body = ReadObject(req, res, {{key, Kind::Text, true}});
    if (!body) return;
    const std::string value = body->at(key).get<std::string>();
    std::lock_guard lock(mutex_);
    auto found = users_.find(*caller);
    if (found == users_.end()) return Refuse(res, 404, "User not found");
    UserRecord& user = found->second;
    // The pair to test is the new half with the current other half: for "ann" and "12", a new name
    // "bob" is looked up as "bob" and "12". These are references into the record or to the value,
    // so they must be used before the assignment below.
    const std::string& newName = userCode ? user.userName : value;
    const std::string& newCode = userCode ? value : user.userCode;
    // The user itself is passed over, so sending the value it already has succeeds.
    if (HandleHolder(newName, newCode, user.id) != nullptr) return Refuse(res, 409, "Another user has this handle");
    (userCode ? user.userCode : user.userName) = value;
    sessionCache_.erase(user.id);
    Answer(res, 200, kOk);
}

void LocalUserService::UpdateUsername(const Request& req, Response& res) {
    UpdateHandle(req, res, "new_username", false);
}

void LocalUserService::UpdateUserCode(const Request& req, Response& res) {
    UpdateHandle(req, res, "new_user_code", true);
}

// ---- session records

bool LocalUserService::IsAdmin(std::int64_t caller) const {
    // Reads users_ without locking, so the caller must hold mutex_. A user without a record is no
    // admin.
    auto self = users_.find(caller);
    return self != users_.end() && self->second.admin;
}

// The shared end of both session reads; the caller must hold mutex_, because this may add to the
// cache. An outsider gets 403 before the lookup, so only the user itself or an admin can get the
// 404.
void LocalUserService::AnswerSessionRecord(std::int64_t caller, std::int64_t id, Response& res) {
    if (id != caller && !IsAdmin(caller)) return Refuse(res, 403, "Only the user or an admin may read this");
    // The record is looked up even when a cached answer may exist, so a cached answer is given
    // only for a user who is still there.
    auto user = users_.find(id);
    if (user == users_.end()) return Refuse(res, 404, "User not found");
    auto cached = sessionCache_.find(id);
    // A miss builds the record and stores it; later reads get the stored copy until a change or an
    // invalidation erases it.
    if (cached == sessionCache_.end()) cached = sessionCache_.emplace(id, SessionRecord(user->second)).first;
    Answer(res, 200, cached->second);
}

void LocalUserService::SessionUserProfile(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    // Each check writes its own refusal, so stopping at the first one leaves exactly one answer in
    // the response.
    if (!caller || !CheckVersionHeader(req, res)) return;
    std::lock_guard lock(mutex_);
    AnswerSessionRecord(*caller, *caller, res);
}

void LocalUserService::FullUserProfile(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto id = PathId(req, res, "userId");
    if (!id || !CheckVersionHeader(req, res)) return;
    std::lock_guard lock(mutex_);
    // Passes the caller and the wanted id separately, so an admin can read another user and a user
    // can read itself by id.
    AnswerSessionRecord(*caller, *id, res);
}

void LocalUserService::InvalidateSessionCache(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto ids = ReadArray(req, res, Kind::Integer);
    if (!ids) return;
    std::lock_guard lock(mutex_);
    if (!IsAdmin(*caller)) return Refuse(res, 403, "Only an admin may do this");
    // An id with nothing cached is passed over in silence. The records themselves stay; the next
    // read builds the answer anew.
    for (const json::Value& id : *ids) sessionCache_.erase(id.get<std::int64_t>());
    Answer(res, 200, kOk);
}

// Takes no body; whatever is sent along is ignored.
void LocalUserService::InvalidateAllSessionCache(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    std::lock_guard lock(mutex_);
    if (!IsAdmin(*caller)) return Refuse(res, 403, "Only an admin may do this");
    sessionCache_.clear();
    Answer(res, 200, kOk);
}

// ---- registration

void LocalUserService::RegisterUser(const Request& req, Response& res) {
    // The caller holds an accepted token but has no record yet, so the new user's id comes from
    // the token and not from the body.
    auto caller = Caller(req, res);
    if (!caller) return;
    auto body = ReadObject(req, res,
                           {{"photos", Kind::Array, true},
                            {"date_of_birth", Kind::Integer},
                            {"first_name", Kind::Text, true},
                            {"last_name", Kind::Text, true},
                            {"location", Kind::Object, true}});
    if (!body) return;
    const json::Value& photos = body->at("photos");
    const json::Value& location = body->at("location");
    std::string error;
    if (!CheckElements(photos, Kind::Text, error)) return Refuse(res, 400, "photos: " + error);
    if (!CheckMembers(location, {{"latitude", Kind::Number}, {"longitude", Kind::Number}}, error, "location.")) {
        return Refuse(res, 400, error);
    }
    // The client sends any position; the service holds it to the globe.
    const GeoPosition position{NumberAt(location, "latitude"), NumberAt(location, "longitude")};
    // The bounds themselves are allowed: 90 passes and 90.5 is refused. A left-out coordinate has
    // already become 0, which is in range.
    if (position.latitude < -90 || position.latitude > 90)
        return Refuse(res, 400, "location.latitude must be from -90 to 90");
    if (position.longitude < -180 || position.longitude > 180)
        return Refuse(res, 400, "location.longitude must be from -180 to 180");

    std::lock_guard lock(mutex_);
    // The test and the insertion further down happen under one lock, so of two registrations for
    // the same caller sent at once one is stored and the other gets 409.
    if (users_.contains(*caller)) return Refuse(res, 409, "The caller is registered already");
    // A new user has no handle until it sets one.
    UserRecord user;
    user.id = *caller;
    user.firstName = body->at("first_name").get<std::string>();
    user.lastName = body->at("last_name").get<std::string>();
    user.photo = photos.empty() ? "" : photos.front().get<std::string>();
    // The whole list goes into the profile while its first element is the record's photo, the
    // agreement PhotosOf looks for. A left-out date of birth is stored as 0.
    user.profile = {{"photos", photos}, {"birthday", IdAt(*body, "date_of_birth")}};
    user.location = position;
    sessionCache_.erase(*caller);
    // The local record has been moved from, so the answer is built from the stored one.
    const UserRecord& made = users_.emplace(*caller, std::move(user)).first->second;
    Answer(res, 200, SessionRecord(made));
}

// ---- room players, preferences and recommendations

void LocalUserService::PlayerProfile(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    auto id = PathId(req, res, "tizmoUserId");
    if (!id) return;
    std::lock_guard lock(mutex_);
    auto user = users_.find(*id);
    if (user == users_.end()) return Refuse(res, 404, "User not found");
    // Any caller with an accepted token may ask, so the answer holds just the id and the first
    // name.
    Answer(res, 200, {{"user_id", user->first}, {"first_name", user->second.firstName}});
}

void LocalUserService::UserPreferences(const Request& req, Response& res) {
    auto caller = Caller(req, res);
    if (!caller) return;
    auto id = PathId(req, res, "userId");
    if (!id) return;
    std::lock_guard lock(mutex_);
    if (*id != *caller && !IsAdmin(*caller)) return Refuse(res, 403, "Only the user or an admin may read this");
    auto user = users_.find(*id);
    if (user == users_.end()) return Refuse(res, 404, "User not found");
    // A user without preferences is answered 404 like an unknown one; only the message tells them
    // apart.
    if (!user->second.preferences.is_object()) return Refuse(res, 404, "Preferences not found");
    json::Value preferences = {{"id", user->first}};
    for (const auto& [key, value] : user->second.preferences.items()) {
        // A stored "id" is skipped, so the one set from the map's key stands.
        if (key != "id") preferences[key] = value;
    }
    Answer(res, 200, preferences);
}

void LocalUserService::Recommendations(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    auto ids = ReadArray(req, res, Kind::Integer);
    if (!ids) return;
    std::optional<std::int64_t> requester;
    // The parameter is optional. When sent it must be a valid id of a known user, but the profiles
    // returned depend only on the ids in the body.
    if (req.has_param("requesterId")) {
        requester = replies::ParseId(req.get_param_value("requesterId"));
        if (!requester) return Refuse(res, 400, "Invalid requesterId");
    }
    std::lock_guard lock(mutex_);
    if (requester && !users_.contains(*requester)) return Refuse(res, 404, "Requester not found");
    json::Value profiles = json::Value::array();
    for (const json::Value& id : *ids) {
        // Unknown ids are left out, and the rest keep the order asked.
        if (auto user = users_.find(id.get<std::int64_t>()); user != users_.end()) {
            profiles.push_back(OtherUsersProfile(user->second));
        }
    }
    Answer(res, 200, profiles);
}

// ---- feature flags, app version and signed addresses

void LocalUserService::FeatureFlags(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    std::lock_guard lock(mutex_);
    // Written to text and parsed back to turn the settings type into a json::Value for the reply.
    Answer(res, 200, json::Value::parse(json::Write(settings_.featureFlags)));
}

void LocalUserService::AppVersion(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    std::lock_guard lock(mutex_);
    // The same round trip through text as for the feature flags.
    Answer(res, 200, json::Value::parse(json::Write(settings_.appVersion)));
}

void LocalUserService::SignedUrls(const Request& req, Response& res) {
    if (!Caller(req, res)) return;
    auto keys = ReadArray(req, res, Kind::Text);
    if (!keys) return;
    // Copied out under a short lock, so the signatures for a long list are computed without
    // holding up other requests.
    std::string secret;
    std::int64_t lifetime = 0;
    {
        std::lock_guard lock(mutex_);
        secret = settings_.urlSigningSecret;
        lifetime = settings_.signedUrlLifetime;
    }
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Worked out once, so all addresses of one answer expire together: at second 1000 with a
    // lifetime of 60 each carries "1060".
    const std::string expires = std::to_string(now + lifetime);
    // An address on this server, the key one segment of its path; the
    // signature covers the key and the expiry.
    const std::string base = "http://" + req.local_addr + ":" + std::to_string(req.local_port);
    // The braces mark the place that Segment fills in below.
    const std::string path = ApiBaseUrlManager::UrlPrefix(NortaqService::User) + "/zd-user/signed/{key}";
    json::Value urls = json::Value::object();
    for (const json::Value& element : *keys) {
        const std::string key = element.get<std::string>();
        // An empty key is skipped, and a repeated one is signed once, since the answer is an
        // object keyed by it. The answer can thus have fewer members than the request had
        // elements.
        if (key.empty() || urls.contains(key)) continue;
        // The signed text joins the key and the expiry with a newline, as in "pic", newline,
        // "1060", so that digits at the end of a key do not run into the expiry. The key is signed
        // as sent, not in the escaped form it may have in the path.
        urls[key] = http::Url(base, path)
                        .Segment("key", key)
                        .Query("expires", expires)
                        .Query("signature", Signature(secret, key + "\n" + expires))
                        .ToString();
    }
    Answer(res, 200, urls);
}

// ---- the users file

namespace {

// One user as the users file writes it. It is kept apart from UserRecord so that LoadUsers can
// check it and fill in addresses before a record is made.
struct UserSeed {
    std::int64_t id = 0;
    std::string firstName;
    std::string userName;
    std::string userCode;
    std::string photo;
    std::string minifiedPhoto;
    std::string city;
    std::string country;
    std::string firebaseId;
    bool admin = false;
    bool banned = false;
    bool approved = false;
    bool ghost = false;
    // These three stay null when the file leaves them out. They are read as any JSON value, so
    // LoadUsers has to check that they are objects.
    json::Value profile;
    json::Value settings;
    json::Value preferences;

    // Ties the JSON names to the fields for the reader. Only the id, the first name and the two
    // halves of the handle are required; the others keep the defaults above.
    static constexpr auto members = std::tuple{json::Member("id", &UserSeed::id, json::Required),
                                               json::Member("first_name", &UserSeed::firstName, json::Required),
                                               json::Member("user_name", &UserSeed::userName, json::Required),
                                               json::Member("user_code", &UserSeed::userCode, json::Required),
                                               json::Member("photo", &UserSeed::photo),
                                               json::Member("minified_photo", &UserSeed::minifiedPhoto),
                                               json::Member("city", &UserSeed::city),
                                               json::Member("country", &UserSeed::country),
                                               json::Member("firebase_id", &UserSeed::firebaseId),
                                               json::Member("admin", &UserSeed::admin),
                                               json::Member("banned", &UserSeed::banned),
                                               json::Member("approved", &UserSeed::approved),
                                               json::Member("ghost", &UserSeed::ghost),
                                               json::Member("profile", &UserSeed::profile),
                                               json::Member("settings", &UserSeed::settings),
                                               json::Member("preferences", &UserSeed::preferences)};
};

// The document's outer object. A file without "users" fails to read, while an empty list loads no
// users.
struct UsersFile {
    std::vector<UserSeed> users;

    static constexpr auto members = std::tuple{json::Member("users", &UsersFile::users, json::Required)};
};

std::string ExpandServices(std::string text, const std::string& servicesBaseUrl) {
    constexpr std::string_view kPlaceholder = "{services}";
    // The search goes on behind the text just put in, so a base address that itself contained the
    // placeholder would not be expanded again without end. "{services}/a.png" with the base BASE
    // becomes "BASE/a.png".
    for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + servicesBaseUrl.size())) {
        text.replace(at, kPlaceholder.size(), servicesBaseUrl);
    }
    return text;
}

}  // namespace

// All or nothing: the records are checked and collected first and handed to the service only when
// the last one has passed, so a failed load leaves the service as it was.
SettingsLoad LoadUsers(const std::string& path, const std::string& servicesBaseUrl, LocalUserService& service) {
    const std::string failure = "Cannot read the users from " + path;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return SettingsLoad::Failed(failure);
    auto read = json::Read<UsersFile>(*text);
    if (!read) return SettingsLoad::Failed(failure + ": " + read.error());

    std::set<std::int64_t> ids;
    std::set<std::pair<std::string, std::string>> handles;
    std::vector<UserRecord> users;
    for (std::size_t i = 0; i < read->users.size(); ++i) {
        UserSeed& seed = read->users[i];
        // Names the record by its position counted from 0, so the second one is reported as
        // users[1].
        const std::string record = failure + ": the record users[" + std::to_string(i) + "]";
        // Keeps 0 free, which the handlers read for an id left out of a body and which FindUser
        // passes to mean nobody.
        if (seed.id <= 0) return SettingsLoad::Failed(record + ": the id is a number above 0");
        // The second part of insert's result is false when the id was there already, so one call
        // both tests and remembers it.
        if (!ids.insert(seed.id).second) {
            return SettingsLoad::Failed(record + ": the id " + std::to_string(seed.id) + " is another record's too");
        }
        // The pair is what must be unique, matching HandleHolder: two records may share a name as
        // long as their codes differ.
        if (!handles.insert({seed.userName, seed.userCode}).second) {
            return SettingsLoad::Failed(record + ": the handle " + seed.userName + "#" + seed.userCode +
                                        " is another record's too");
        }
        if (!seed.profile.is_null() && !seed.profile.is_object()) {
            return SettingsLoad::Failed(record + ": \"profile\" must be an object");
        }
        if (!seed.settings.is_null() && !seed.settings.is_object()) {
            return SettingsLoad::Failed(record + ": \"settings\" must be an object");
        }
        if (!seed.preferences.is_null() && !seed.preferences.is_object()) {
            return SettingsLoad::Failed(record + ": \"preferences\" must be an object");
        }
        // The texts are moved out of the seed, so nothing after this may read them from it. Only
        // the two picture addresses have the placeholder expanded.
        users.push_back({.id = seed.id,
                         .firstName = std::move(seed.firstName),
                         .lastName = "",
                         .userName = std::move(seed.userName),
                         .userCode = std::move(seed.userCode),
                         .photo = ExpandServices(std::move(seed.photo), servicesBaseUrl),
                         .minifiedPhoto = ExpandServices(std::move(seed.minifiedPhoto), servicesBaseUrl),
                         .city = std::move(seed.city),
                         .country = std::move(seed.country),
                         .firebaseId = std::move(seed.firebaseId),
                         .admin = seed.admin,
                         .banned = seed.banned,
                         .approved = seed.approved,
                         .ghost = seed.ghost,
                         .profile = std::move(seed.profile),
                         .settings = std::move(seed.settings),
                         .location = std::nullopt,
                         .preferences = std::move(seed.preferences)});
    }
    // Users the service already holds under other ids stay; one with the same id is replaced.
    for (UserRecord& user : users) service.AddUser(std::move(user));
    return {};
}

// Fills in the settings only on success, so after a failure the caller still has its earlier ones.
// The service does not see them until they are passed to UseSettings.
SettingsLoad LoadUserService(const std::string& path, UserServiceSettings& settings) {
    const std::string failure = "Cannot read the user service's settings from " + path;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return SettingsLoad::Failed(failure);
    auto read = json::Read<UserServiceSettings>(*text);
    if (!read) {
        // The reader's message may quote the text around the problem, which
        // here may be the signing secret: only the member is named.
        const std::string_view member = json::ErrorPlace(read.error());
        // The member is added only when the error has a place to name; otherwise the message ends
        // after the general part.
        return SettingsLoad::Failed(failure + ": not a settings document" +
                                    (member.empty() ? "" : " (the member \"" + std::string(member) + "\")"));
    }
    UserServiceSettings loaded = std::move(read).value();
    if (loaded.urlSigningSecret.empty()) return SettingsLoad::Failed(failure + ": the signing secret is empty");
    // SignedUrls adds this to the current time, so with 0 or less an address would have expired by
    // the moment it was issued.
    if (loaded.signedUrlLifetime <= 0) {
        return SettingsLoad::Failed(failure + ": the signed addresses' lifetime is a number of seconds above 0");
    }
    settings = std::move(loaded);
    return {};
}

}  // namespace localservices
