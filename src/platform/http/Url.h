#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http {

// A request address made of trusted parts and outside values: a base address,
// a resource below it with {name} placeholders, the values for those
// placeholders and query parameters in order. Every value (and query name) is
// percent-encoded when the address is formed, so no value can change the path,
// end it early or add a parameter.
class Url {
public:
    Url() = default;
    // A complete address, used as written (query parameters are still added).
    explicit Url(std::string address) : base_(std::move(address)) {}
    // The base address followed by the resource, joined by one "/".
    Url(std::string base, std::string resource) : base_(std::move(base)), resource_(std::move(resource)) {}

    // The value that replaces every "{name}" of the resource; set again, the
    // last value holds. A placeholder without a value stays as written.
    Url& Segment(std::string name, std::string value);
    // One more query parameter; a name may repeat.
    Url& Query(std::string name, std::string value);

    std::string ToString() const;

    // Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~
    static std::string Escape(std::string_view value);

private:
    std::string base_;
    std::string resource_;
    std::vector<std::pair<std::string, std::string>> segments_;
    std::vector<std::pair<std::string, std::string>> query_;
};

}  // namespace http
