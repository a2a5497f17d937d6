/*
 * Turns REST requests and replies into log text and masks secrets in it before handing it to
 * engine::Log. The entries for a RestRequest and its reply both take their request line from
 * GetRequestUrl, so the two can be matched. Bodies and payloads pass through RedactTokens, which
 * scans raw text and so also accepts a body that isn't valid JSON. Replies holding signed
 * addresses go through RedactUrlQueries first, which does parse. Headers are filtered by name
 * alone.
 */
#include "rest/core/HttpLogger.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/http/Request.h"
#include "platform/json/Json.h"

namespace Com::Nortaq::ZDClient::Client {

namespace {

bool IsAuthorization(std::string_view name) {
    return http::SameHeaderName(name, "Authorization");
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsTokenKey(std::string_view key) {
    constexpr std::string_view kSuffix = "token";
    // Without this check the subtraction below would wrap around for a short key. "access_token"
    // has 12 characters, so its tail starts at 7; "tokens" gives "okens" and doesn't match.
    if (key.size() < kSuffix.size()) return false;
    std::string_view tail = key.substr(key.size() - kSuffix.size());
    for (std::size_t i = 0; i < kSuffix.size(); ++i) {
        // The cast matters because std::tolower is undefined for a negative char, which a UTF-8
        // byte can be.
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kSuffix[i]) return false;
    }
    return true;
}

// The index of the quote that closes the string opened at `open`, or npos.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote doesn't end the string.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string_view::npos;
}

// A reply that holds signed addresses.
bool IsSignedUrls(std::string_view resource) {
    return resource.ends_with("/signed-urls");
}

void MaskQueries(json::Value& value) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        if (const std::size_t query = text.find('?'); query != std::string::npos)
            text.replace(query + 1, text.npos, "***");
    } else if (value.is_structured()) {
        for (json::Value& member : value) MaskQueries(member);
    }
}

}  // namespace

std::string HttpLogger::GetRequestUrl(std::string_view baseUrl, const http::RestRequest& request) {
    std::string text = http::MethodName(request.method());
    text += ' ';
    text += baseUrl;
    text += request.resource();
    for (const http::Parameter& parameter : request.parameters()) {
        if (parameter.kind == http::ParameterKind::UrlSegment) {
            // An empty name is found at every position, so the replacement loop would never end.
            if (parameter.name.empty()) continue;
            // The search resumes behind the inserted value, so a value that contains its own
            // parameter name isn't replaced again.
            for (std::size_t at = text.find(parameter.name); at != std::string::npos;
                 at = text.find(parameter.name, at + parameter.value.size())) {
                text.replace(at, parameter.name.size(), parameter.value);
            }
        } else if (parameter.kind == http::ParameterKind::QueryString) {
            // With a=1 and b=2, "/items" becomes "/items?a=1&b=2"; a resource that already has a
            // '?' gets '&' from the start.
            text += text.find('?') == std::string::npos ? '?' : '&';
            text += parameter.name;
            text += '=';
            text += parameter.value;
        }
    }
    return text;
}

void HttpLogger::LogRequest(std::string_view baseUrl, const http::RestRequest& request) {
    std::string entry = "--> " + GetRequestUrl(baseUrl, request);
    for (const http::Parameter& parameter : request.parameters()) {
        if (parameter.kind != http::ParameterKind::HttpHeader || IsAuthorization(parameter.name)) continue;
        entry += '\n';
        entry += parameter.name;
        entry += ": ";
        entry += parameter.value;
    }
    if (const http::Parameter* body = request.body()) {
        entry += "\n\nBody: ";
        entry += RedactTokens(body->value);
    }
    engine::Log::Info(entry);
}

void HttpLogger::LogResponse(std::string_view baseUrl, const http::RestRequest& request,
                             const http::RestResponse& response) {
    std::string_view name = http::StatusName(response.StatusCode);
    std::string entry = "<-- ";
    entry += name.empty() ? std::to_string(response.StatusCode) : std::string(name);
    entry += ' ';
    entry += GetRequestUrl(baseUrl, request);
    entry += "\n\n";
    const std::string body = response.Content();
    // Only signed-address replies pay for a parse and lose their layout; other bodies keep the
    // spacing they arrived with.
    entry += RedactTokens(IsSignedUrls(request.resource()) ? RedactUrlQueries(body) : body);
    engine::Log::Info(entry);
}

void HttpLogger::LogRequest(const IApiAccessor& endpoint, std::string_view operation, std::string_view path,
                            const std::optional<std::string>& payload) {
    std::string line = "---> ";
    line += operation;
    line += ' ';
    line += endpoint.GetBasePath();
    line += path;
    engine::Log::Info(line);
    // The local pointer keeps the configuration alive while its headers are read by reference.
    if (std::shared_ptr<IReadableConfiguration> configuration = endpoint.Configuration()) {
        if (const auto& headers = configuration->DefaultHeaders()) {
            for (const auto& [name, value] : *headers) {
                if (!IsAuthorization(name)) engine::Log::Info(name + " : " + value);
            }
        }
    }
    if (payload) engine::Log::Info(RedactTokens(*payload));
}

std::string HttpLogger::RedactUrlQueries(std::string_view body) {
    json::Result<json::Value> document = json::Read<json::Value>(body);
    if (!document) {
        const std::size_t query = body.find('?');
        return query == std::string_view::npos ? std::string(body) : std::string(body.substr(0, query + 1)) + "***";
    }
    json::Value masked = std::move(document).value();
    MaskQueries(masked);
    return json::Write(masked);
}

std::string HttpLogger::RedactTokens(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    std::size_t i = 0;
    while (i < body.size()) {
        if (body[i] != '"') {
            // Text outside strings is copied in one piece; with no quote left, min turns npos into
            // the body's end.
            const std::size_t quote = std::min(body.find('"', i), body.size());
            out.append(body.substr(i, quote - i));
            i = quote;
            continue;
        }
        std::size_t close = StringEnd(body, i);
        if (close == std::string_view::npos) {
            out.append(body.substr(i));
            break;
        }
        std::string_view key = body.substr(i + 1, close - i - 1);
        out.append(body.substr(i, close - i + 1));
        i = close + 1;
        // A key is a string followed by a colon; mask the string value of a
        // token key.
        std::size_t colon = i;
        while (colon < body.size() && IsSpace(body[colon])) ++colon;
        // i stays just behind the closing quote, so the next pass copies the blanks and the colon.
        if (colon >= body.size() || body[colon] != ':' || !IsTokenKey(key)) continue;
        std::size_t value = colon + 1;
        while (value < body.size() && IsSpace(body[value])) ++value;
        if (value >= body.size() || body[value] != '"') continue;
        std::size_t valueEnd = StringEnd(body, value);
        // A value cut off before its closing quote is masked to the end of the body instead of
        // being copied.
        if (valueEnd == std::string_view::npos) valueEnd = body.size() - 1;
        // Keeps the colon and blanks as written: {"token" : "abc"} becomes {"token" : "***"}.
        out.append(body.substr(i, value - i));
        out += "\"***\"";
        i = valueEnd + 1;
    }
    return out;
}

}  // namespace Com::Nortaq::ZDClient::Client
