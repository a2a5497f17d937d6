#include "services/LocalServices.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/ApiBaseUrlManager.h"
#include "app/NortaqService.h"
#include "app/RemoteConfigs.h"
#include "platform/engine/Log.h"
#include "platform/json/Value.h"
#include "services/Replies.h"

namespace localservices {

namespace {

using replies::Answer;
using replies::Authorization;
using replies::ParseId;
using replies::ReadAuthorization;
using replies::ReadJsonObject;
using replies::Refuse;
using replies::SameText;

constexpr const char* kJson = "application/json";

// The user id of the path (the route's first group); otherwise the refusal is
// written to `res`.
std::optional<std::int64_t> PathUserId(const httplib::Request& req, httplib::Response& res) {
    auto userId = ParseId(req.matches[1].str());
    if (!userId) Refuse(res, 400, "Invalid userId");
    return userId;
}

}  // namespace

std::vector<Route> LocalServices::Routes() {
    using Handler = void (LocalServices::*)(const Request&, Response&);
    struct Entry {
        const char* method;
        NortaqService service;
        const char* path;
        Handler handler;
    };
    static constexpr Entry kTable[] = {
        {"GET", NortaqService::Token, "/zd-token/tizmo", &LocalServices::GenerateTizmoToken},
        {"GET", NortaqService::Token, "/zd-token/firebase/([^/]+)", &LocalServices::GenerateFirebaseToken},
        {"GET", NortaqService::Token, "/zd-token/agora/([^/]+)", &LocalServices::GenerateAgoraToken},
        // The token manager fetches voice tokens with a plain request of its own.
        {"GET", NortaqService::Token, "/agora/([^/]+)", &LocalServices::GenerateAgoraToken},
        {"GET", NortaqService::Asset, "/zd-assets/getUserAssets/([^/]+)", &LocalServices::GetItems},
        {"GET", NortaqService::Asset, "/zd-assets/getUserAssetsByUsername/([^/]+)", &LocalServices::GetItemsByUsername},
        {"POST", NortaqService::Asset, "/zd-assets/setUserAssets", &LocalServices::SetUserItems},
        {"POST", NortaqService::Asset, "/zd-assets/photon/webrpc/GetUserAssets", &LocalServices::WebRpcGetItems},
        {"GET", NortaqService::Config, "/v2/([^/]+)", &LocalServices::GetExternalConfigs},
    };
    std::vector<Route> routes;
    for (const Entry& entry : kTable) {
        routes.push_back(
            {entry.method, ApiBaseUrlManager::UrlPrefix(entry.service) + entry.path,
             [this, handler = entry.handler](const Request& req, Response& res) { (this->*handler)(req, res); }});
    }
    routes.push_back(
        {"GET", PicturePath("([^/]+)"), [this](const Request& req, Response& res) { GetPicture(req, res); }});
    return routes;
}

void LocalServices::SetDevelopmentCredential(std::string credential, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    developmentCredential_ = std::move(credential);
    developmentUserId_ = userId;
}

void LocalServices::SetConfigurationToken(std::string token) {
    std::lock_guard lock(mutex_);
    configurationToken_ = std::move(token);
}

void LocalServices::AddFirebaseUser(std::string firebaseToken, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    firebaseUsers_[std::move(firebaseToken)] = userId;
}

void LocalServices::AddServiceToken(std::string token, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    serviceTokens_[std::move(token)] = userId;
}

void LocalServices::AddUsername(std::string username, std::string userCode, std::int64_t userId) {
    std::lock_guard lock(mutex_);
    usernames_[{std::move(username), std::move(userCode)}] = userId;
}

void LocalServices::SetAssets(std::int64_t userId, std::string assets) {
    std::lock_guard lock(mutex_);
    assets_[userId] = std::move(assets);
}

void LocalServices::SetConfigFile(std::string name, std::string body) {
    std::lock_guard lock(mutex_);
    configFiles_[std::move(name)] = std::move(body);
}

bool LocalServices::UseDefaultConfigFiles(const std::string& contentStoreBase) {
    const std::string path = std::string(WORLD_DATA_DIR) + "/remote_config.json";
    std::ifstream file(path);
    json::Value document = json::Value::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Error("Cannot read the configuration document template " + path);
        return false;
    }
    document["REMOTE_URL_ANDROID"] = contentStoreBase;
    document["REMOTE_URL_IOS"] = contentStoreBase;
    const std::string body = document.dump();
    using Files = RemoteConfigs::RemoteEnvironments;
    for (const char* name : {Files::DevEnvId, Files::BetaEnvId, Files::ProdEnvId}) SetConfigFile(name, body);
    return true;
}

std::string LocalServices::PicturePath(const std::string& name) {
    return "/pictures/" + name;
}

void LocalServices::SetPicture(std::string name, std::string bytes) {
    std::lock_guard lock(mutex_);
    pictures_[std::move(name)] = std::move(bytes);
}

bool LocalServices::UseDefaultPictures() {
    const std::filesystem::path folder = std::filesystem::path(WORLD_DATA_DIR) / "pictures";
    std::error_code error;
    std::filesystem::directory_iterator files(folder, error);
    if (error) {
        engine::Log::Error("Cannot read the pictures folder " + folder.string() + ": " + error.message());
        return false;
    }
    for (const std::filesystem::directory_entry& entry : files) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        SetPicture(entry.path().filename().string(),
                   std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    }
    return true;
}

void LocalServices::GetPicture(const Request& req, Response& res) {
    const std::string name = req.matches[1].str();
    std::lock_guard lock(mutex_);
    auto found = pictures_.find(name);
    if (found == pictures_.end()) {
        Refuse(res, 404, "No such picture");
        return;
    }
    const std::string extension = std::filesystem::path(name).extension().string();
    const char* type = extension == ".png"                           ? "image/png"
                       : extension == ".jpg" || extension == ".jpeg" ? "image/jpeg"
                                                                     : "application/octet-stream";
    res.status = 200;
    res.set_content(found->second, type);
}

std::map<std::int64_t, std::string> LocalServices::StoredAssets() const {
    std::lock_guard lock(mutex_);
    return assets_;
}

std::vector<IssuedToken> LocalServices::IssuedTokens() const {
    std::lock_guard lock(mutex_);
    return issued_;
}

std::optional<std::int64_t> LocalServices::ServiceTokenUser(std::string_view token) const {
    std::lock_guard lock(mutex_);
    auto found = serviceTokens_.find(token);
    if (found == serviceTokens_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::int64_t> LocalServices::ServiceCaller(const Request& req, Response& res) const {
    const Authorization auth = ReadAuthorization(req);
    std::optional<std::int64_t> caller;
    if (SameText(auth.scheme, "Token-V2") && !auth.credential.empty()) caller = ServiceTokenUser(auth.credential);
    if (!caller) Refuse(res, 401, "Unauthorized");
    return caller;
}

// An empty or ill-formed authorisation is refused outright; a well-formed
// Firebase token the service does not know gets a reply without a token, which
// the world reads as a failed exchange.
std::optional<std::int64_t> LocalServices::TokenCaller(const Request& req, Response& res) const {
    const Authorization auth = ReadAuthorization(req);
    const bool basic = SameText(auth.scheme, "Basic");
    if (auth.credential.empty() || !(basic || SameText(auth.scheme, "Token"))) {
        Refuse(res, 401, "Missing or malformed Authorization header");
        return std::nullopt;
    }
    if (basic && !developmentCredential_.empty() && auth.credential == developmentCredential_) {
        return developmentUserId_;
    }
    // Voice tokens in the sandbox are asked for with the Firebase token under "Basic".
    if (auto found = firebaseUsers_.find(auth.credential); found != firebaseUsers_.end()) return found->second;
    if (basic) {
        Refuse(res, 401, "Invalid credential");
        return std::nullopt;
    }
    Answer(res, 200, json::Value{{"token", nullptr}, {"error", "Invalid Firebase token"}});
    return std::nullopt;
}

// The asset client sends the bare Firebase ID token (the development
// credential under "Basic" in a development run); a service token is taken
// under "Token" or "Token-V2".
std::optional<std::int64_t> LocalServices::AssetCaller(const Request& req, Response& res) const {
    const Authorization auth = ReadAuthorization(req);
    std::optional<std::int64_t> caller;
    if (auth.credential.empty()) {
        caller = std::nullopt;
    } else if (auth.scheme.empty()) {
        auto found = firebaseUsers_.find(auth.credential);
        if (found != firebaseUsers_.end() && !expiredFirebase_.contains(auth.credential)) caller = found->second;
    } else if (SameText(auth.scheme, "Basic")) {
        if (!developmentCredential_.empty() && auth.credential == developmentCredential_) caller = developmentUserId_;
    } else if (SameText(auth.scheme, "Token") || SameText(auth.scheme, "Token-V2")) {
        auto found = serviceTokens_.find(auth.credential);
        if (found != serviceTokens_.end()) caller = found->second;
    }
    if (!caller) Refuse(res, 401, "Unauthorized");
    return caller;
}

bool LocalServices::UseDefaultAssets() {
    const std::string path = std::string(WORLD_DATA_DIR) + "/asset_records.json";
    std::ifstream file(path);
    json::Value document = json::Value::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Error("Cannot read the asset records " + path);
        return false;
    }
    for (const auto& [user, record] : document.items()) {
        auto userId = ParseId(user);
        if (!userId) {
            engine::Log::Error("Asset records " + path + ": not a user id: " + user);
            continue;
        }
        SetAssets(*userId, record.dump());
    }
    return true;
}

void LocalServices::ExpireFirebaseToken(const std::string& firebaseToken) {
    std::lock_guard lock(mutex_);
    expiredFirebase_.insert(firebaseToken);
}

void LocalServices::AnswerAssetRequests(std::vector<CannedAnswer> answers) {
    std::lock_guard lock(mutex_);
    assetAnswers_.insert(assetAnswers_.end(), answers.begin(), answers.end());
}

void LocalServices::HoldAssetRequests(int count) {
    std::lock_guard lock(mutex_);
    holdAssets_ += count;
    releaseAssets_ = false;
}

void LocalServices::ReleaseAssetRequests() {
    {
        std::lock_guard lock(mutex_);
        releaseAssets_ = true;
        holdAssets_ = 0;
    }
    assetGate_.notify_all();
}

int LocalServices::HeldAssetRequests() const {
    std::lock_guard lock(mutex_);
    return heldAssets_;
}

bool LocalServices::WaitUntilHeld(int count, std::chrono::milliseconds bound) const {
    std::unique_lock lock(mutex_);
    return assetGate_.wait_for(lock, bound, [&] { return heldAssets_ >= count; });
}

// Called with the lock taken; the wait gives it up while the request is held.
bool LocalServices::InterceptAsset(Response& res) {
    std::unique_lock lock(mutex_, std::adopt_lock);
    if (holdAssets_ > 0) {
        --holdAssets_;
        ++heldAssets_;
        assetGate_.notify_all();
        assetGate_.wait(lock, [this] { return releaseAssets_; });
        --heldAssets_;
    }
    bool answered = false;
    if (!assetAnswers_.empty()) {
        const CannedAnswer answer = assetAnswers_.front();
        assetAnswers_.pop_front();
        res.status = answer.status;
        res.set_content(answer.body, kJson);
        answered = true;
    }
    lock.release();
    return answered;
}

std::string LocalServices::IssueToken(const std::string& kind, std::int64_t userId, Response& res) {
    std::string token = kind + "-token-" + std::to_string(issued_.size() + 1);
    issued_.push_back({kind, userId, token});
    Answer(res, 200, json::Value{{"token", token}, {"status", "OK"}});
    return token;
}

void LocalServices::AnswerItems(std::int64_t userId, Response& res) const {
    // A user who never stored anything has an empty record.
    auto found = assets_.find(userId);
    Answer(res, 200, json::Value{{"user_id", userId}, {"assets", found != assets_.end() ? found->second : "{}"}});
}

void LocalServices::GenerateTizmoToken(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    if (auto user = TokenCaller(req, res)) serviceTokens_[IssueToken("tizmo", *user, res)] = *user;
}

void LocalServices::GenerateFirebaseToken(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    if (!TokenCaller(req, res)) return;
    if (auto userId = PathUserId(req, res)) IssueToken("firebase", *userId, res);
}

void LocalServices::GenerateAgoraToken(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    if (!TokenCaller(req, res)) return;
    auto userId = PathUserId(req, res);
    if (!userId) return;
    // Travels as the member name, not the JSON value.
    if (req.has_param("tokenType")) {
        const std::string type = req.get_param_value("tokenType");
        if (type != "RTC" && type != "RTM") return Refuse(res, 400, "Invalid tokenType");
    }
    IssueToken("agora", *userId, res);
}

void LocalServices::GetItems(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    if (InterceptAsset(res) || !AssetCaller(req, res)) return;
    if (auto userId = PathUserId(req, res)) AnswerItems(*userId, res);
}

void LocalServices::GetItemsByUsername(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    if (InterceptAsset(res) || !AssetCaller(req, res)) return;
    if (!req.has_param("userCode")) return Refuse(res, 400, "Missing userCode");
    auto found = usernames_.find({req.matches[1].str(), req.get_param_value("userCode")});
    if (found == usernames_.end()) return Refuse(res, 404, "User not found");
    AnswerItems(found->second, res);
}

void LocalServices::SetUserItems(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    if (InterceptAsset(res)) return;
    const std::optional<std::int64_t> caller = AssetCaller(req, res);
    if (!caller) return;
    std::string error;
    std::optional<json::Value> body = ReadJsonObject(req, error);
    if (!body) return Refuse(res, 400, error);
    if (!body->contains("user_id") || !body->at("user_id").is_number_integer()) {
        return Refuse(res, 400, "Missing user_id");
    }
    const auto userId = body->at("user_id").get<std::int64_t>();
    if (userId != *caller) return Refuse(res, 403, "Not your record");
    const json::Value assets = body->value("assets", json::Value());
    if (assets.is_string()) {
        assets_[userId] = assets.get<std::string>();
    } else if (assets.is_null()) {
        // The request leaves out an absent record: the user's record is cleared.
        assets_.erase(userId);
    } else {
        return Refuse(res, 400, "assets must be text");
    }
    Answer(res, 200, json::Value{{"status", "OK"}, {"error", nullptr}});
}

void LocalServices::WebRpcGetItems(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    if (InterceptAsset(res) || !AssetCaller(req, res)) return;
    if (!req.has_param("tizmoUserId")) return Refuse(res, 400, "Missing tizmoUserId");
    auto userId = ParseId(req.get_param_value("tizmoUserId"));
    if (!userId) return Refuse(res, 400, "Invalid tizmoUserId");
    std::string error;
    std::optional<json::Value> body = ReadJsonObject(req, error);
    if (!body) return Refuse(res, 400, error);
    for (const char* key : {"AppId", "AppVersion", "Region", "UserId"}) {
        if (!body->contains(key) || !(body->at(key).is_string() || body->at(key).is_null())) {
            return Refuse(res, 400, std::string("Missing ") + key);
        }
    }
    Answer(
        res, 200,
        json::Value{
            {"ResultCode", 0}, {"Message", "OK"}, {"Data", json::Value{{"user_id", *userId}, {"is_banned", false}}}});
}

void LocalServices::GetExternalConfigs(const Request& req, Response& res) {
    std::lock_guard lock(mutex_);
    const Authorization auth = ReadAuthorization(req);
    if (!SameText(auth.scheme, "Token-V2") || configurationToken_.empty() || auth.credential != configurationToken_) {
        return Refuse(res, 401, "Unauthorized");
    }
    const std::string name = req.matches[1].str();
    auto found = configFiles_.find(name);
    if (found == configFiles_.end()) return Refuse(res, 404, "No configuration file " + name);
    res.status = 200;
    res.set_content(found->second, kJson);
}

}  // namespace localservices
