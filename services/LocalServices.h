#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace localservices {

// One endpoint: its verb, a regular expression that must match the whole
// decoded path (its groups are the path parameters), and its handler.
struct Route {
    std::string method;
    std::string pattern;
    std::function<void(const httplib::Request&, httplib::Response&)> handler;
};

// A token handed out by the token service.
struct IssuedToken {
    std::string kind;  // "tizmo", "firebase", "agora"
    std::int64_t userId = 0;
    std::string token;

    bool operator==(const IssuedToken&) const = default;
};

// The token, asset and configuration services held in memory, with the paths,
// headers and bodies of the real ones. Routes run on server threads, so all
// state sits behind one lock.
class LocalServices {
public:
    LocalServices() = default;
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Every endpoint, under its service's path prefix. The handlers refer to
    // this object, which must outlive any server that serves them.
    std::vector<Route> Routes();

    // The "Basic" credential of a development run and the user it signs in
    // as; unset, no Basic credential is accepted.
    void SetDevelopmentCredential(std::string credential, std::int64_t userId);
    // The token the configuration service accepts after "Token-V2 ".
    void SetConfigurationToken(std::string token);

    // A Firebase ID token the token and asset services recognise as the user.
    void AddFirebaseUser(std::string firebaseToken, std::int64_t userId);
    // A service token the asset service accepts, as if the token service had
    // issued it.
    void AddServiceToken(std::string token, std::int64_t userId);
    // The lookup key of GET .../getUserAssetsByUsername.
    void AddUsername(std::string username, std::string userCode, std::int64_t userId);
    void SetAssets(std::int64_t userId, std::string assets);
    // Stores the shipped records (data/asset_records.json: user ids to
    // record objects) as the users' record texts; false (logged) when the
    // file cannot be read.
    bool UseDefaultAssets();

    // The asset service refuses the Firebase token from now on (401), as it
    // refuses an expired one.
    void ExpireFirebaseToken(const std::string& firebaseToken);
    // The next asset-service requests are answered with these, in order,
    // before anything is read or stored: a status and a body sent as is.
    struct CannedAnswer {
        int status = 200;
        std::string body;
    };
    void AnswerAssetRequests(std::vector<CannedAnswer> answers);
    // The next `count` asset-service requests wait, on their server thread,
    // until released; held ones must be released before the server stops.
    void HoldAssetRequests(int count);
    void ReleaseAssetRequests();
    // Asset-service requests waiting now.
    int HeldAssetRequests() const;
    // Waits, bounded, until that many requests are held; false on the bound.
    bool WaitUntilHeld(int count, std::chrono::milliseconds bound) const;
    // Served as "application/json" exactly as given.
    void SetConfigFile(std::string name, std::string body);
    // Serves the shipped configuration document (data/remote_config.json) as
    // the file of every build mode, its content addresses on both platforms
    // set to the given content-store base address. An unreadable template
    // logs an error, serves nothing and returns false.
    bool UseDefaultConfigFiles(const std::string& contentStoreBase);

    // The profile pictures' host: GET PicturePath(name) answers the bytes,
    // typed by the name's extension; an unknown name is 404.
    static std::string PicturePath(const std::string& name);
    void SetPicture(std::string name, std::string bytes);
    // Serves every file of the shipped data/pictures/ under its file name;
    // false (logged) when the folder cannot be read.
    bool UseDefaultPictures();

    std::map<std::int64_t, std::string> StoredAssets() const;
    // In the order issued.
    std::vector<IssuedToken> IssuedTokens() const;
    // The user a service token speaks for, issued by the token service or
    // added; nothing for a token the registry does not know.
    std::optional<std::int64_t> ServiceTokenUser(std::string_view token) const;
    // The user a request authorised by "Token-V2 " and a service token speaks
    // for; otherwise 401 is written to `res`.
    std::optional<std::int64_t> ServiceCaller(const httplib::Request& req, httplib::Response& res) const;

private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    void GenerateTizmoToken(const Request& req, Response& res);
    void GenerateFirebaseToken(const Request& req, Response& res);
    void GenerateAgoraToken(const Request& req, Response& res);
    void GetItems(const Request& req, Response& res);
    void GetItemsByUsername(const Request& req, Response& res);
    void SetUserItems(const Request& req, Response& res);
    void WebRpcGetItems(const Request& req, Response& res);
    void GetExternalConfigs(const Request& req, Response& res);
    void GetPicture(const Request& req, Response& res);

    // The user a token-service request speaks for; otherwise the refusal is
    // written to `res`.
    std::optional<std::int64_t> TokenCaller(const Request& req, Response& res) const;
    // Whether an asset-service request is authorised; otherwise the refusal
    // is written to `res`.
    // The caller's user id, or nothing.
    std::optional<std::int64_t> AssetCaller(const Request& req, Response& res) const;
    // Holds the request when asked to, then answers it with the next canned
    // answer if there is one (true: answered).
    bool InterceptAsset(Response& res);
    // Answers with a new token and returns it.
    std::string IssueToken(const std::string& kind, std::int64_t userId, Response& res);
    void AnswerItems(std::int64_t userId, Response& res) const;

    mutable std::mutex mutex_;
    std::string developmentCredential_;
    std::int64_t developmentUserId_ = 0;
    std::string configurationToken_;
    std::map<std::string, std::int64_t> firebaseUsers_;
    std::map<std::string, std::int64_t, std::less<>> serviceTokens_;
    std::map<std::pair<std::string, std::string>, std::int64_t> usernames_;
    std::map<std::int64_t, std::string> assets_;
    std::map<std::string, std::string> configFiles_;
    std::map<std::string, std::string> pictures_;
    std::vector<IssuedToken> issued_;
    std::set<std::string> expiredFirebase_;
    std::deque<CannedAnswer> assetAnswers_;
    int holdAssets_ = 0;
    int heldAssets_ = 0;
    bool releaseAssets_ = false;
    mutable std::condition_variable assetGate_;
};

}  // namespace localservices
