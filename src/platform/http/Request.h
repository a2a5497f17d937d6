#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/Url.h"

namespace http {

enum class Method { Get, Post, Put, Delete, Head, Options, Patch };

// "GET", "POST", ...
const char* MethodName(Method method);

struct Header {
    std::string name;
    std::string value;

    bool operator==(const Header&) const = default;
};

// In the order sent or received; a name may repeat.
using Headers = std::vector<Header>;

// Header names compare without case.
bool SameHeaderName(std::string_view a, std::string_view b);

// A request body: its bytes and their media type, sent as the Content-Type.
struct Body {
    std::string data;
    std::string mediaType;

    static Body Text(std::string text, std::string mediaType = "text/plain; charset=utf-8");
    static Body Bytes(std::span<const std::uint8_t> bytes, std::string mediaType = "application/octet-stream");
    // Form fields, percent-encoded, as application/x-www-form-urlencoded.
    static Body Form(const std::vector<std::pair<std::string, std::string>>& fields);
};

// A TLS client certificate presented to servers that ask for one.
struct ClientCertificate {
    std::string file;
    std::string type = "PEM";  // "PEM", "DER" or "P12"
    std::string keyFile;       // the private key, when it is not in `file`
    std::string password;      // of the key (or of the P12 file)
};

struct Request {
    Method method = Method::Get;
    Url url;
    Headers headers;
    // When present, its media type is the Content-Type; a "Content-Type"
    // header is then not sent.
    std::optional<Body> body;
    // For the whole exchange; zero waits without limit.
    std::chrono::milliseconds timeout{100000};
    // "http://host:port" and the like; empty: the environment's proxy, if any.
    std::string proxy;
    std::string userAgent;
    std::optional<ClientCertificate> clientCertificate;
    // False asks for a connection of its own, closed after the exchange.
    bool reuseConnection = true;
};

}  // namespace http
