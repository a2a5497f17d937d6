#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/http/Cookie.h"
#include "rest/core/Multimap.h"

namespace Com::Nortaq::ZDClient::Client {

using HeaderMultimap = Multimap<std::string, std::string>;

// The untyped view of a call's outcome, as exception factories see it.
class IApiResponse {
public:
    virtual ~IApiResponse() = default;

    // The result type of the call, also when nothing was decoded.
    virtual std::type_index ResponseType() const = 0;
    // The decoded result (the very object Data holds), or nullptr.
    virtual const void* Content() const = 0;
    // 0 when no HTTP answer arrived.
    virtual int StatusCode() const = 0;
    virtual const std::optional<HeaderMultimap>& Headers() const = 0;
    // The message of a transport or decoding failure.
    virtual const std::optional<std::string>& ErrorText() const = 0;
    virtual void SetErrorText(std::optional<std::string> text) = 0;
    virtual const std::optional<std::vector<http::Cookie>>& Cookies() const = 0;
    virtual void SetCookies(std::optional<std::vector<http::Cookie>> cookies) = 0;
    // The body as received, not decoded.
    virtual const std::optional<std::string>& RawContent() const = 0;
};

}  // namespace Com::Nortaq::ZDClient::Client
