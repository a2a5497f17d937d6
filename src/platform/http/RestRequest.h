#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/Cookie.h"
#include "platform/http/Request.h"

namespace http {

// Where a request parameter goes.
enum class ParameterKind {
    UrlSegment,   // replaces the "{name}" placeholder of the resource
    QueryString,  // appended to the address, in order
    HttpHeader,
    RequestBody,  // the body: its value is the text sent
    GetOrPost,    // a form field
};

struct Parameter {
    ParameterKind kind;
    std::string name;
    std::string value;
    std::string mediaType;  // for the body
};

// A file part of a multipart request.
struct FilePart {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string fileName;
};

// A request described by its parts, the form a REST layer builds before the
// address and the wire form exist: a verb, a resource below the client's
// base address with "{name}" placeholders, and the parameters in the order
// they were added. Values are plain text; they are escaped when the address
// is formed, so a value can never change the path or add parameters.
class RestRequest {
public:
    RestRequest(std::string resource, Method method) : resource_(std::move(resource)), method_(method) {}

    void AddUrlSegment(std::string name, std::string value);
    void AddQueryParameter(std::string name, std::string value);
    void AddHeader(std::string name, std::string value);
    void AddFormParameter(std::string name, std::string value);
    // A JSON text as the body, sent as "application/json".
    void AddJsonBody(std::string json);
    // Raw bytes as the body with their media type.
    void AddRawBody(std::string bytes, std::string mediaType);
    void AddFile(FilePart file);
    void AddCookie(std::string name, std::string value);

    Method method() const { return method_; }
    const std::string& resource() const { return resource_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<FilePart>& files() const { return files_; }
    const std::vector<Cookie>& cookies() const { return cookies_; }
    // The body parameter, if any.
    const Parameter* body() const;

private:
    std::string resource_;
    Method method_;
    std::vector<Parameter> parameters_;
    std::vector<FilePart> files_;
    std::vector<Cookie> cookies_;
};

// The standard name of a status code without blanks ("OK", "NotFound",
// "InternalServerError"); empty for a code that has none (0 included).
std::string_view StatusName(int status);

}  // namespace http
