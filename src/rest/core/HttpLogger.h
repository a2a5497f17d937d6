#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http/RestClient.h"
#include "platform/http/RestRequest.h"
#include "rest/core/IApiAccessor.h"

namespace Com::Nortaq::ZDClient::Client {

// Writes one log entry for every REST request and one for its reply. Keeps
// no state and writes through the process log, so it may be called from any
// thread. Secrets stay out of the log: the "Authorization" header is never
// written, in JSON bodies the value of every member whose name ends in
// "token" (any letter case) is written as "***", and in the reply of a
// "/signed-urls" request, whose addresses are access keys, each address's
// query is written as "***".
class HttpLogger {
public:
    // "--> " and the request line, then one line per header other than
    // "Authorization" ("Name: value"), then "\n\nBody: " and the body.
    static void LogRequest(std::string_view baseUrl, const http::RestRequest& request);
    // "<-- ", the status's name (its number when it has none), a blank, the
    // request line, "\n\n" and the reply's body.
    static void LogResponse(std::string_view baseUrl, const http::RestRequest& request,
                            const http::RestResponse& response);
    // "GET " and the base address and the resource, each path parameter's
    // name replaced by its value and the query parameters appended.
    static std::string GetRequestUrl(std::string_view baseUrl, const http::RestRequest& request);

    // The endpoint form: "---> ", the operation, a blank, the endpoint's base
    // address and the path, then one line per default header other than
    // "Authorization" ("Name : value"), then the payload.
    static void LogRequest(const IApiAccessor& endpoint, std::string_view operation, std::string_view path,
                           const std::optional<std::string>& payload);

    // The body with the values of token members masked.
    static std::string RedactTokens(std::string_view body);
    // The body with the query of every address in it masked: in JSON each
    // text value's part after its first "?" is "***" (the body is then
    // written compact); any other body is cut after its first "?".
    static std::string RedactUrlQueries(std::string_view body);
};

}  // namespace Com::Nortaq::ZDClient::Client
