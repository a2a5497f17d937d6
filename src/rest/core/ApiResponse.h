#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "rest/core/IApiResponse.h"

namespace Com::Nortaq::ZDClient::Client {

// The outcome of one call: status, headers, the decoded result, the raw body
// and, when the exchange failed, the error text. Made once by the executor
// and not changed afterwards, so it may be read from any thread.
template <typename T>
class ApiResponse : public IApiResponse {
public:
    ApiResponse(int statusCode, std::optional<HeaderMultimap> headers, std::optional<T> data,
                std::optional<std::string> rawContent)
        : statusCode_(statusCode),
          headers_(std::move(headers)),
          data_(std::move(data)),
          rawContent_(std::move(rawContent)) {}
    ApiResponse(int statusCode, std::optional<HeaderMultimap> headers, std::optional<T> data)
        : ApiResponse(statusCode, std::move(headers), std::move(data), std::nullopt) {}
    ApiResponse(int statusCode, std::optional<T> data, std::optional<std::string> rawContent)
        : ApiResponse(statusCode, std::nullopt, std::move(data), std::move(rawContent)) {}
    ApiResponse(int statusCode, std::optional<T> data)
        : ApiResponse(statusCode, std::nullopt, std::move(data), std::nullopt) {}

    std::type_index ResponseType() const override { return typeid(T); }
    const void* Content() const override { return data_ ? &*data_ : nullptr; }
    int StatusCode() const override { return statusCode_; }
    const std::optional<HeaderMultimap>& Headers() const override { return headers_; }
    const std::optional<std::string>& ErrorText() const override { return errorText_; }
    void SetErrorText(std::optional<std::string> text) override { errorText_ = std::move(text); }
    const std::optional<std::vector<http::Cookie>>& Cookies() const override { return cookies_; }
    void SetCookies(std::optional<std::vector<http::Cookie>> cookies) override { cookies_ = std::move(cookies); }
    const std::optional<std::string>& RawContent() const override { return rawContent_; }

    // The decoded body; absent when nothing was decoded.
    const std::optional<T>& Data() const { return data_; }

private:
    int statusCode_;
    std::optional<HeaderMultimap> headers_;
    std::optional<T> data_;
    std::optional<std::string> errorText_;
    std::optional<std::vector<http::Cookie>> cookies_;
    std::optional<std::string> rawContent_;
};

}  // namespace Com::Nortaq::ZDClient::Client
