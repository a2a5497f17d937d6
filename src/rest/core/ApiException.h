#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "rest/core/IApiResponse.h"

namespace Com::Nortaq::ZDClient::Client {

// A failed REST call: an answer of status 400 and above (ErrorCode is the
// status), a missing required parameter (400, raised before anything is
// sent) or a body the JSON codec could not read (500).
class ApiException : public std::runtime_error {
public:
    ApiException() : std::runtime_error("") {}
    ApiException(int errorCode, const std::string& message) : std::runtime_error(message), errorCode_(errorCode) {}
    ApiException(int errorCode, const std::string& message, std::optional<std::string> errorContent,
                 std::optional<HeaderMultimap> headers)
        : std::runtime_error(message),
          errorCode_(errorCode),
          errorContent_(std::move(errorContent)),
          headers_(std::move(headers)) {}

    std::string Message() const { return what(); }

    int ErrorCode() const { return errorCode_; }
    void SetErrorCode(int code) { errorCode_ = code; }
    // The raw body of the answer, when there is one.
    const std::optional<std::string>& ErrorContent() const { return errorContent_; }
    void SetErrorContent(std::optional<std::string> content) { errorContent_ = std::move(content); }
    // The answer's headers, when there is an answer.
    const std::optional<HeaderMultimap>& Headers() const { return headers_; }
    void SetHeaders(std::optional<HeaderMultimap> headers) { headers_ = std::move(headers); }

private:
    int errorCode_ = 0;
    std::optional<std::string> errorContent_;
    std::optional<HeaderMultimap> headers_;
};

// The error of an operation called without a parameter it requires; raised
// before anything is sent.
inline ApiException MissingRequiredParameter(const std::string& parameter, const std::string& className,
                                             const std::string& operation) {
    return ApiException(400,
                        "Missing required parameter '" + parameter + "' when calling " + className + "->" + operation);
}

}  // namespace Com::Nortaq::ZDClient::Client
