/*
 * Turns HTTP requests into plain values and plain values into JSON replies. A refusal is an
 * ordinary answer whose body has one error member. The id and body readers return an empty
 * optional for bad input and leave the response alone, so the calling handler picks the status.
 */
#include "services/Replies.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace localservices::replies {

namespace {

constexpr const char* kJson = "application/json";

}  // namespace

void Answer(httplib::Response& res, int status, const json::Value& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

void Refuse(httplib::Response& res, int status, const std::string& error) {
    Answer(res, status, json::Value{{"error", error}});
}

bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // Without the casts a byte above 127 could reach std::tolower as a negative value, which
        // is undefined.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

Authorization ReadAuthorization(const httplib::Request& req) {
    const std::string value = req.get_header_value("Authorization");
    const std::size_t blank = value.find(' ');
    if (blank == std::string::npos) return {"", value};
    return {value.substr(0, blank), value.substr(blank + 1)};
}

std::optional<std::int64_t> ParseId(std::string_view text) {
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, id);
    // Parsing stops at the first unusable character, so "12a" yields 12 but leaves stop short of
    // end and is refused; a number too large for 64 bits sets the error.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return id;
}

std::optional<json::Value> ReadJson(const httplib::Request& req, std::string& error) {
    const std::string header = req.get_header_value("Content-Type");
    std::string_view type = std::string_view(header).substr(0, header.find(';'));
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    if (!SameText(type, kJson)) {
        error = "Content-Type must be application/json";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value.
    json::Value body = json::Value::parse(req.body, nullptr, false);
    if (body.is_discarded()) {
        error = "Body is not JSON";
        return std::nullopt;
    }
    return body;
}

std::optional<json::Value> ReadJsonObject(const httplib::Request& req, std::string& error) {
    std::optional<json::Value> body = ReadJson(req, error);
    if (body && !body->is_object()) {
        error = "Body is not a JSON object";
        return std::nullopt;
    }
    return body;
}

}  // namespace localservices::replies
