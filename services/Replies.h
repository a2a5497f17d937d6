#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Value.h"

// What the local services' handlers share: JSON replies and refusals, the
// Authorization header and JSON request bodies.
namespace localservices::replies {

void Answer(httplib::Response& res, int status, const json::Value& body);
// {"error": error} with the status.
void Refuse(httplib::Response& res, int status, const std::string& error);

// Authorisation schemes and media types compare without case.
bool SameText(std::string_view a, std::string_view b);

struct Authorization {
    std::string scheme;  // empty for a bare value
    std::string credential;
};
Authorization ReadAuthorization(const httplib::Request& req);

// A decimal user id; nothing for any other text.
std::optional<std::int64_t> ParseId(std::string_view text);

// A JSON body sent as "application/json" (parameters such as the charset
// allowed); nothing for any other body. `error` says why.
std::optional<json::Value> ReadJson(const httplib::Request& req, std::string& error);
// The same, for a body that must be an object.
std::optional<json::Value> ReadJsonObject(const httplib::Request& req, std::string& error);

}  // namespace localservices::replies
