/*
 * Holds the client's settings, combines two sets of them into one and keeps the process-wide
 * default. Constructors and setters check or normalize what they store, so the getters and
 * MergeConfigurations can rely on it. GetServerUrl expands a server's URL template from the stored
 * list, and DefaultErrorFor turns a failed response into an ApiException. GlobalConfiguration
 * makes its instance on first use, behind one mutex that every read and replacement takes.
 */
#include "rest/core/Configuration.h"

#include <gnu/libc-version.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/engine/Exceptions.h"
#include "platform/engine/Statics.h"
#include "rest/core/ApiException.h"

namespace Com::Nortaq::ZDClient::Client {

namespace {

constexpr char kSeparator = std::filesystem::path::preferred_separator;

// Adds the separator only when it is missing, so "/tmp" and "/tmp/" both become "/tmp/" and a
// stored path can pass through again unchanged.
std::string WithTrailingSeparator(std::string folder) {
    if (folder.empty() || folder.back() != kSeparator) folder += kSeparator;
    return folder;
}

// The system's temporary folder, written like any other folder setting.
std::string SystemTempFolder() {
    return WithTrailingSeparator(std::filesystem::temp_directory_path().string());
}

// True for an absent text, an empty one and one of white space alone.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// One server without a "variables" entry, so GetServerUrl(0) returns its "url" with nothing to
// replace.
std::vector<json::Value> DefaultServers() {
    json::Value server = json::Value::object();
    server["url"] = "";
    server["description"] = "No description provided";
    return {server};
}

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again and the loop ends. `from` must not be empty, as an empty text is found
// everywhere; GetServerUrl passes at least the two braces.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// dump() would put quotes around a string, so strings are taken as they are; a number such as 8443
// becomes "8443".
std::string AsText(const json::Value& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string Join(const json::Value& values) {
    std::string joined;
    for (const json::Value& value : values) {
        if (!joined.empty()) joined += ", ";
        joined += AsText(value);
    }
    return joined;
}

// Returns the error instead of throwing it, and a null pointer for a status below 400. A 404 with
// the body "gone" from GetItem reads "Error calling GetItem: gone"; body and headers also travel
// in the exception.
std::exception_ptr DefaultErrorFor(const std::string& methodName, const IApiResponse& response) {
    const int status = response.StatusCode();
    if (status < 400) return nullptr;
    return std::make_exception_ptr(
        ApiException(status, "Error calling " + methodName + ": " + response.RawContent().value_or(""),
                     response.RawContent(), response.Headers()));
}

// The process-wide default. Both the getter and the setter take the lock: an
// unlocked read of a shared_ptr while another thread stores one is a data race.
struct GlobalInstance {
    std::mutex mutex;
    // Empty until the first Instance() call, and again after the cleanup below or a SetInstance
    // with null.
    std::shared_ptr<IReadableConfiguration> instance;
};

GlobalInstance& Global() {
    // Never destroyed, so a worker still reading it while the process exits
    // finds it intact.
    static GlobalInstance* global = [] {
        auto* g = new GlobalInstance();
        // The cleanup drops the configuration but leaves the holder and its mutex usable; a later
        // Instance() call makes a new default.
        engine::Statics::Register([g] {
            std::lock_guard lock(g->mutex);
            g->instance.reset();
        });
        return g;
    }();
    return *global;
}

}  // namespace

const ExceptionFactory Configuration::DefaultExceptionFactory{&DefaultErrorFor};

// The default headers start as an empty map, not an absent one; the other constructor dereferences
// them without a check.
Configuration::Configuration()
    : basePath_(kDefaultBasePath),
      dateTimeFormat_(ISO8601_DATETIME_FORMAT),
      tempFolderPath_(SystemTempFolder()),
      servers_(DefaultServers()),
      defaultHeaders_(StringMap{}),
      userAgent_(kDefaultUserAgent) {}

// The default constructor runs first, so the given entries are added on top of its values. All
// four arguments are checked before any is stored, the base path first; a blank base path is an
// error here, not a request for the default.
Configuration::Configuration(const std::optional<StringMap>& defaultHeaders, const std::optional<StringMap>& apiKey,
                             const std::optional<StringMap>& apiKeyPrefix, const std::optional<std::string>& basePath)
    : Configuration() {
    if (IsBlank(basePath)) throw engine::ArgumentException("The provided basePath is invalid.", "basePath");
    if (!defaultHeaders) throw engine::ArgumentNullException("defaultHeaders");
    if (!apiKey) throw engine::ArgumentNullException("apiKey");
    if (!apiKeyPrefix) throw engine::ArgumentNullException("apiKeyPrefix");

    SetBasePath(basePath);
    for (const auto& [name, value] : *defaultHeaders) (*defaultHeaders_)[name] = value;
    for (const auto& [key, value] : *apiKey) apiKey_[key] = value;
    for (const auto& [key, value] : *apiKeyPrefix) apiKeyPrefix_[key] = value;
}

// With the prefix "Bearer" and the key "abc" the result is "Bearer abc". A key without a prefix is
// returned alone, a prefix without a key still gives the prefix and a blank, and the result is
// absent only when both are.
std::optional<std::string> Configuration::GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const {
    std::optional<std::string> key;
    if (auto found = apiKey_.find(apiKeyIdentifier); found != apiKey_.end()) key = found->second;
    if (auto prefix = apiKeyPrefix_.find(apiKeyIdentifier); prefix != apiKeyPrefix_.end()) {
        return prefix->second + " " + key.value_or("");
    }
    return key;
}

void Configuration::SetTempFolderPath(const std::optional<std::string>& value) {
    if (!value || value->empty()) {
        tempFolderPath_ = SystemTempFolder();
        return;
    }
    // Comes before the assignment, so when the folder cannot be created the exception leaves the
    // old setting in place. A folder that already exists is no error.
    std::filesystem::create_directories(*value);
    tempFolderPath_ = WithTrailingSeparator(*value);
}

// Absent and empty both mean the ISO 8601 default.
void Configuration::SetDateTimeFormat(const std::optional<std::string>& value) {
    dateTimeFormat_ = value && !value->empty() ? *value : ISO8601_DATETIME_FORMAT;
}

// Replaces the whole map instead of adding to it; an empty map is accepted, an absent one is not.
void Configuration::SetApiKeyPrefix(std::optional<StringMap> value) {
    if (!value) throw engine::InvalidOperationException("ApiKeyPrefix collection may not be null.");
    apiKeyPrefix_ = std::move(*value);
}

void Configuration::SetApiKey(std::optional<StringMap> value) {
    if (!value) throw engine::InvalidOperationException("ApiKey collection may not be null.");
    apiKey_ = std::move(*value);
}

void Configuration::SetServers(std::optional<std::vector<json::Value>> value) {
    if (!value) throw engine::InvalidOperationException("Servers may not be null.");
    servers_ = std::move(*value);
}

// Fills the URL template of one server: "{region}/v1" with region given as "eu" becomes "eu/v1".
// Given entries that name no variable of the server are ignored.
std::string Configuration::GetServerUrl(int index, const std::optional<StringMap>& inputVariables) const {
    const int count = static_cast<int>(servers_.size());
    // With an empty server list every index is refused.
    if (index < 0 || index >= count) {
        throw engine::InvalidOperationException("Invalid index " + std::to_string(index) +
                                                " when selecting the server. Must be less than " +
                                                std::to_string(count) + ".");
    }
    const json::Value& server = servers_[static_cast<std::size_t>(index)];
    std::string url = server.value("url", std::string());
    if (!server.contains("variables")) return url;

    for (const auto& [name, variable] : server["variables"].items()) {
        const std::string placeholder = "{" + name + "}";
        std::optional<std::string> given;
        if (inputVariables) {
            if (auto found = inputVariables->find(name); found != inputVariables->end()) given = found->second;
        }
        // The default is used without consulting "enum_values"; a variable with no "default_value"
        // has its placeholder replaced by empty text.
        if (!given) {
            url = ReplaceAll(url, placeholder, variable.value("default_value", std::string()));
            continue;
        }
        // A variable without a list of allowed values takes any value.
        if (variable.contains("enum_values")) {
            const json::Value& allowed = variable["enum_values"];
            // Options are compared as text, so the number 8443 in the list matches the given
            // "8443".
            const bool listed = std::any_of(allowed.begin(), allowed.end(),
                                            [&](const json::Value& option) { return AsText(option) == *given; });
            if (!listed) {
                throw engine::InvalidOperationException("The variable `" + name +
                                                        "` in the server URL has invalid value #" + *given +
                                                        ". Must be " + Join(allowed));
            }
        }
        url = ReplaceAll(url, placeholder, *given);
    }
    return url;
}

std::string Configuration::ToDebugReport() {
    std::string os = "unknown";
    utsname system{};
    // When uname fails, the report keeps "unknown" instead of failing.
    if (uname(&system) == 0) {
        os = std::string(system.sysname) + " " + system.release + " " + system.version + " " + system.machine;
    }
#if defined(__clang__)
    // Clang defines __GNUC__ as well, so it has to be tested before GCC.
    const std::string compiler = std::string("Clang ") + __clang_version__;
#elif defined(__GNUC__)
    const std::string compiler = std::string("GCC ") + __VERSION__;
#else
    const std::string compiler = "unknown compiler";
#endif
    std::string runtime = compiler + ", C++ " + std::to_string(__cplusplus);
#if defined(__GLIBCXX__)
    runtime += ", libstdc++ " + std::to_string(__GLIBCXX__);
#endif
    // Asked of the library at run time, while the compiler and libstdc++ values above are fixed
    // when this is compiled.
    runtime += std::string(", glibc ") + gnu_get_libc_version();

    std::string report = "ZDClient Debug Report:\n";
    report += "    OS: " + os + "\n";
    report += "    Run time: " + runtime + "\n";
    report += "    Version of the API: 1.0.0\n";
    report += std::string("    Client package version: ") + Version + "\n";
    return report;
}

// The merge rule: the key and header maps take `second`'s entries over
// `first`'s; Timeout is always `second`'s; every other setting is `second`'s
// when it has one, else `first`'s, stored through the setters so the folder
// is created and the date format falls back. Client certificates are never
// carried over and Servers stay at their default.
std::shared_ptr<IReadableConfiguration> Configuration::MergeConfigurations(
    const std::shared_ptr<IReadableConfiguration>& first, const std::shared_ptr<IReadableConfiguration>& second) {
    // Without `second` the result is the very object passed as `first`, or the process-wide
    // default, not a copy. A `second` without a `first` is an error.
    if (!second) return first ? first : GlobalConfiguration::Instance();
    if (!first) throw engine::ArgumentNullException("first");

    // These are copies, so neither input changes. A first of {a:1, b:2} and a second of {b:3}
    // merge to {a:1, b:3}.
    StringMap apiKey = first->ApiKey();
    StringMap apiKeyPrefix = first->ApiKeyPrefix();
    StringMap defaultHeaders = first->DefaultHeaders().value_or(StringMap{});
    for (const auto& [key, value] : second->ApiKey()) apiKey[key] = value;
    for (const auto& [key, value] : second->ApiKeyPrefix()) apiKeyPrefix[key] = value;
    if (const auto& headers = second->DefaultHeaders()) {
        for (const auto& [name, value] : *headers) defaultHeaders[name] = value;
    }

    // pick asks whether a value is present, so an empty but present text in `second` still wins;
    // pickText, for settings that are plain strings, goes by emptiness.
    auto pick = [](const std::optional<std::string>& preferred, const std::optional<std::string>& fallback) {
        return preferred ? preferred : fallback;
    };
    auto pickText = [](const std::string& preferred, const std::string& fallback) {
        return preferred.empty() ? fallback : preferred;
    };

    auto merged = std::make_shared<Configuration>();
    merged->SetApiKey(std::move(apiKey));
    merged->SetApiKeyPrefix(std::move(apiKeyPrefix));
    merged->SetDefaultHeaders(std::move(defaultHeaders));
    // A default-constructed `second` already has a base path, a user agent and a temporary folder,
    // so those defaults win over what `first` was given.
    merged->SetBasePath(pick(second->BasePath(), first->BasePath()));
    merged->SetTimeout(second->Timeout());
    merged->SetProxy(second->Proxy() ? second->Proxy() : first->Proxy());
    merged->SetUserAgent(pick(second->UserAgent(), first->UserAgent()));
    merged->SetUsername(pick(second->Username(), first->Username()));
    merged->SetPassword(pick(second->Password(), first->Password()));
    merged->SetAccessToken(pick(second->AccessToken(), first->AccessToken()));
    // Creates the folder on disk if it is missing, so a merge can fail with a filesystem error.
    merged->SetTempFolderPath(pickText(second->TempFolderPath(), first->TempFolderPath()));
    merged->SetDateTimeFormat(pickText(second->DateTimeFormat(), first->DateTimeFormat()));
    return merged;
}

// The first instance is made under the lock, so threads racing here get the same object. The
// GlobalConfiguration constructor must not call Instance(), because std::mutex cannot be locked
// twice by one thread. The returned pointer shares ownership, so a caller's configuration outlives
// a later SetInstance.
std::shared_ptr<IReadableConfiguration> GlobalConfiguration::Instance() {
    GlobalInstance& global = Global();
    std::lock_guard lock(global.mutex);
    if (!global.instance) global.instance = std::make_shared<GlobalConfiguration>();
    return global.instance;
}

// Null is allowed and makes the next Instance() call build a new default. Callers holding the
// former instance keep using it.
void GlobalConfiguration::SetInstance(std::shared_ptr<IReadableConfiguration> instance) {
    GlobalInstance& global = Global();
    std::lock_guard lock(global.mutex);
    global.instance = std::move(instance);
}

}  // namespace Com::Nortaq::ZDClient::Client
