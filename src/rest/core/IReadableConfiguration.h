#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/Request.h"

namespace Com::Nortaq::ZDClient::Client {

using StringMap = std::map<std::string, std::string>;

// An HTTP proxy and the credentials it asks for. Shared by reference between
// configurations, so a change reaches every configuration holding it.
struct WebProxy {
    std::string Address;  // "http://proxy:3128"
    std::optional<std::string> Username;
    std::optional<std::string> Password;
};

// The settings of one REST service as the client core reads them on every
// call. Only read once handed over, so several threads may read one at once.
class IReadableConfiguration {
public:
    virtual ~IReadableConfiguration() = default;

    virtual const std::optional<std::string>& AccessToken() const = 0;
    virtual const StringMap& ApiKey() const = 0;
    virtual const StringMap& ApiKeyPrefix() const = 0;
    virtual const std::optional<std::string>& BasePath() const = 0;
    virtual const std::string& DateTimeFormat() const = 0;
    [[deprecated("Use DefaultHeaders instead.")]] virtual const std::optional<StringMap>& DefaultHeader() const = 0;
    virtual const std::optional<StringMap>& DefaultHeaders() const = 0;
    virtual const std::string& TempFolderPath() const = 0;
    // Milliseconds.
    virtual int Timeout() const = 0;
    virtual const std::shared_ptr<WebProxy>& Proxy() const = 0;
    virtual const std::optional<std::string>& UserAgent() const = 0;
    virtual const std::optional<std::string>& Username() const = 0;
    virtual const std::optional<std::string>& Password() const = 0;
    virtual std::optional<std::string> GetApiKeyWithPrefix(const std::string& apiKeyIdentifier) const = 0;
    virtual const std::optional<std::vector<http::ClientCertificate>>& ClientCertificates() const = 0;
};

}  // namespace Com::Nortaq::ZDClient::Client
