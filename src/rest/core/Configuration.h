#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Value.h"
#include "rest/core/ExceptionFactory.h"
#include "rest/core/IReadableConfiguration.h"

namespace Com::Nortaq::ZDClient::Client {

// The settings of one REST service: base address, headers sent with every
// request, time-out and the optional transport settings. The core adds no
// authorisation of its own: the API keys, credentials and access token are
// carried and merged but never sent; a caller that needs an "Authorization"
// header puts it into DefaultHeaders.
class Configuration : public IReadableConfiguration {
public:
    static constexpr const char* Version = "1.0.0";
    static constexpr const char* ISO8601_DATETIME_FORMAT = "o";
    // Where BasePath and UserAgent start; every service of the world sets
    // its own base address.
    static constexpr const char* kDefaultBasePath = "http://localhost";
    static constexpr const char* kDefaultUserAgent = "ZDClient/1.0.0/cpp";

    // Turns every answer of status 400 and above into an ApiException.
    static const ExceptionFactory DefaultExceptionFactory;

    // Every member at its default.
    Configuration();
    // The defaults, then the base address and a copy of each given map's
    // entries. The base address may not be empty or blank; the maps must be
    // present (checked in that order).
    Configuration(const std::optional<StringMap>& defaultHeaders, const std::optional<StringMap>& apiKey,
                  const std::optional<StringMap>& apiKeyPrefix, const std::optional<std::string>& basePath);

    virtual std::optional<std::string> GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const override;
    const std::optional<std::vector<http::ClientCertificate>>& ClientCertificates() const override {
        return clientCertificates_;
    }
    void SetClientCertificates(std::optional<std::vector<http::ClientCertificate>> certificates) {
        clientCertificates_ = std::move(certificates);
    }

    const std::optional<std::string>& BasePath() const override { return basePath_; }
    virtual void SetBasePath(std::optional<std::string> value) { basePath_ = std::move(value); }

    [[deprecated("Use DefaultHeaders instead.")]] const std::optional<StringMap>& DefaultHeader() const override {
        return defaultHeaders_;
    }
    [[deprecated("Use DefaultHeaders instead.")]] virtual void SetDefaultHeader(std::optional<StringMap> value) {
        SetDefaultHeaders(std::move(value));
    }
    const std::optional<StringMap>& DefaultHeaders() const override { return defaultHeaders_; }
    virtual void SetDefaultHeaders(std::optional<StringMap> value) { defaultHeaders_ = std::move(value); }

    int Timeout() const override { return timeout_; }
    virtual void SetTimeout(int milliseconds) { timeout_ = milliseconds; }

    const std::shared_ptr<WebProxy>& Proxy() const override { return proxy_; }
    virtual void SetProxy(std::shared_ptr<WebProxy> value) { proxy_ = std::move(value); }

    const std::optional<std::string>& UserAgent() const override { return userAgent_; }
    virtual void SetUserAgent(std::optional<std::string> value) { userAgent_ = std::move(value); }

    const std::optional<std::string>& Username() const override { return username_; }
    virtual void SetUsername(std::optional<std::string> value) { username_ = std::move(value); }

    const std::optional<std::string>& Password() const override { return password_; }
    virtual void SetPassword(std::optional<std::string> value) { password_ = std::move(value); }

    const std::optional<std::string>& AccessToken() const override { return accessToken_; }
    virtual void SetAccessToken(std::optional<std::string> value) { accessToken_ = std::move(value); }

    const std::string& TempFolderPath() const override { return tempFolderPath_; }
    // Empty or absent: the system's temporary folder. Any other folder is
    // created when missing and stored ending in the directory separator; a
    // folder that cannot be created is an error (std::filesystem).
    virtual void SetTempFolderPath(const std::optional<std::string>& value);

    const std::string& DateTimeFormat() const override { return dateTimeFormat_; }
    // Empty or absent: "o".
    virtual void SetDateTimeFormat(const std::optional<std::string>& value);

    const StringMap& ApiKeyPrefix() const override { return apiKeyPrefix_; }
    // An absent map is refused: "ApiKeyPrefix collection may not be null."
    virtual void SetApiKeyPrefix(std::optional<StringMap> value);

    const StringMap& ApiKey() const override { return apiKey_; }
    // An absent map is refused: "ApiKey collection may not be null."
    virtual void SetApiKey(std::optional<StringMap> value);

    // Server descriptions: "url", "description" and optionally "variables",
    // a map from a variable's name to its "default_value" and "enum_values".
    const std::vector<json::Value>& Servers() const { return servers_; }
    // An absent list is refused: "Servers may not be null."
    virtual void SetServers(std::optional<std::vector<json::Value>> value);

    void AddApiKey(const std::string& key, const std::string& value) { apiKey_[key] = value; }
    void AddApiKeyPrefix(const std::string& key, const std::string& value) { apiKeyPrefix_[key] = value; }

    // The "url" of the server at the index with its placeholders filled in
    // from the given values or the variables' defaults.
    std::string GetServerUrl(int index) const { return GetServerUrl(index, std::nullopt); }
    std::string GetServerUrl(int index, const std::optional<StringMap>& inputVariables) const;

    // A diagnostic text: operating system, run time and versions.
    static std::string ToDebugReport();

    // `first` with `second`'s settings over it (see the source for the rule).
    // `second` absent: `first` itself, or the process-wide default when both
    // are absent.
    static std::shared_ptr<IReadableConfiguration> MergeConfigurations(
        const std::shared_ptr<IReadableConfiguration>& first, const std::shared_ptr<IReadableConfiguration>& second);

private:
    std::optional<std::string> basePath_;
    StringMap apiKey_;
    StringMap apiKeyPrefix_;
    std::string dateTimeFormat_;
    std::string tempFolderPath_;
    std::vector<json::Value> servers_;
    std::optional<StringMap> defaultHeaders_;
    int timeout_ = 100000;
    std::shared_ptr<WebProxy> proxy_;
    std::optional<std::string> userAgent_;
    std::optional<std::string> username_;
    std::optional<std::string> password_;
    std::optional<std::vector<http::ClientCertificate>> clientCertificates_;
    std::optional<std::string> accessToken_;
};

// The process-wide default configuration that every endpoint merges under
// its own.
class GlobalConfiguration : public Configuration {
public:
    using Configuration::Configuration;

    // Made with all defaults on first use (and again after the engine resets
    // its statics or an absent instance was stored). Getter and setter both
    // take the lock.
    static std::shared_ptr<IReadableConfiguration> Instance();
    static void SetInstance(std::shared_ptr<IReadableConfiguration> instance);
};

}  // namespace Com::Nortaq::ZDClient::Client
