#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/Request.h"

namespace http {

// A cookie as a server set it (or as a request sends it: name and value).
struct Cookie {
    std::string name;
    std::string value;
    std::string path;
    std::string domain;
    std::string comment;
    std::string commentUri;
    bool discard = false;
    // The expiry time has passed (or Max-Age was zero or less) when it was read.
    bool expired = false;
    std::optional<std::chrono::system_clock::time_point> expires;
    bool httpOnly = false;
    std::string port;
    bool secure = false;
    int version = 0;
};

// Reads the value of one "Set-Cookie" header: "name=value" and then the
// attributes (Path, Domain, Expires, Max-Age, HttpOnly, Secure, Comment,
// CommentURL, Discard, Port, Version), names without letter case. Absent for
// a value without a name. `now` decides whether it has expired.
std::optional<Cookie> ParseSetCookie(std::string_view header, std::chrono::system_clock::time_point now);

// Every cookie of a reply's "Set-Cookie" headers, in order.
std::vector<Cookie> CookiesOf(const Headers& headers, std::chrono::system_clock::time_point now);

// The value of a "Cookie" request header for the cookies: "a=1; b=2". A
// cookie whose name or value holds a character that would end it (";", ",",
// "=", a blank or a control character in a name, or an empty name; ";" or a
// control character in a value) is left out, so a value from outside cannot
// add cookies of its own.
std::string CookieHeader(const std::vector<Cookie>& cookies);

}  // namespace http
