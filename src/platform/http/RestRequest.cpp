#include "platform/http/RestRequest.h"

#include <algorithm>

namespace http {

void RestRequest::AddUrlSegment(std::string name, std::string value) {
    parameters_.push_back({ParameterKind::UrlSegment, std::move(name), std::move(value), {}});
}

void RestRequest::AddQueryParameter(std::string name, std::string value) {
    parameters_.push_back({ParameterKind::QueryString, std::move(name), std::move(value), {}});
}

void RestRequest::AddHeader(std::string name, std::string value) {
    parameters_.push_back({ParameterKind::HttpHeader, std::move(name), std::move(value), {}});
}

void RestRequest::AddFormParameter(std::string name, std::string value) {
    parameters_.push_back({ParameterKind::GetOrPost, std::move(name), std::move(value), {}});
}

void RestRequest::AddJsonBody(std::string json) {
    AddRawBody(std::move(json), "application/json");
}

void RestRequest::AddRawBody(std::string bytes, std::string mediaType) {
    // A request has one body: a second replaces the first.
    std::erase_if(parameters_, [](const Parameter& p) { return p.kind == ParameterKind::RequestBody; });
    parameters_.push_back({ParameterKind::RequestBody, {}, std::move(bytes), std::move(mediaType)});
}

void RestRequest::AddFile(FilePart file) {
    files_.push_back(std::move(file));
}

void RestRequest::AddCookie(std::string name, std::string value) {
    Cookie cookie;
    cookie.name = std::move(name);
    cookie.value = std::move(value);
    cookies_.push_back(std::move(cookie));
}

const Parameter* RestRequest::body() const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.kind == ParameterKind::RequestBody) return &parameter;
    }
    return nullptr;
}

namespace {

struct StatusEntry {
    int code;
    std::string_view name;
};

constexpr StatusEntry kStatusNames[] = {
    {100, "Continue"},
    {101, "SwitchingProtocols"},
    {102, "Processing"},
    {103, "EarlyHints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "NonAuthoritativeInformation"},
    {204, "NoContent"},
    {205, "ResetContent"},
    {206, "PartialContent"},
    {207, "MultiStatus"},
    {208, "AlreadyReported"},
    {226, "IMUsed"},
    {300, "MultipleChoices"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {303, "SeeOther"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {306, "Unused"},
    {307, "TemporaryRedirect"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"},
    {414, "RequestUriTooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {421, "MisdirectedRequest"},
    {422, "UnprocessableEntity"},
    {423, "Locked"},
    {424, "FailedDependency"},
    {426, "UpgradeRequired"},
    {428, "PreconditionRequired"},
    {429, "TooManyRequests"},
    {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HttpVersionNotSupported"},
    {506, "VariantAlsoNegotiates"},
    {507, "InsufficientStorage"},
    {508, "LoopDetected"},
    {510, "NotExtended"},
    {511, "NetworkAuthenticationRequired"},
};

}  // namespace

std::string_view StatusName(int status) {
    for (const StatusEntry& entry : kStatusNames) {
        if (entry.code == status) return entry.name;
    }
    return {};
}

}  // namespace http
