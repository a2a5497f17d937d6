#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Task.h"
#include "platform/http/Client.h"
#include "platform/http/Cookie.h"
#include "platform/http/RestRequest.h"

namespace http {

// A reply as a REST client holds it: the answer's parts and, when the
// exchange failed or the body could not be decoded, the message why.
struct RestResponse {
    RestResponse() = default;
    RestResponse(const RestResponse&) = default;
    RestResponse(RestResponse&&) = default;
    RestResponse& operator=(const RestResponse&) = default;
    RestResponse& operator=(RestResponse&&) = default;
    // Typed replies are held through this base.
    virtual ~RestResponse() = default;

    int StatusCode = 0;  // 0 when no HTTP answer arrived
    Headers headers;
    std::string RawBytes;  // the body as received
    std::vector<Cookie> cookies;
    // The media type of the body without its parameters ("application/json").
    std::string ContentType;
    std::optional<std::string> ErrorMessage;

    const std::string& Content() const { return RawBytes; }
};

template <typename T>
struct RestResponseOf : RestResponse {
    std::optional<T> Data;
};

// Reads a reply's body into a T; failing to is an error thrown.
template <typename T>
using Decoder = std::function<std::optional<T>(const RestResponse&)>;

// Decoders by the media type they read: exact ("application/json"), by
// suffix ("*+json") or the catch-all "*".
template <typename T>
class ContentHandlers {
public:
    void Add(std::string mediaType, Decoder<T> decoder) {
        handlers_.emplace_back(std::move(mediaType), std::move(decoder));
    }
    void Clear() { handlers_.clear(); }

    // For the reply's media type without parameters: an exact match first,
    // then the "+suffix" form, then "*"; nullptr when none fits.
    const Decoder<T>* Select(std::string_view mediaType) const {
        if (const Decoder<T>* exact = Find(mediaType)) return exact;
        if (std::size_t plus = mediaType.rfind('+'); plus != std::string_view::npos) {
            if (const Decoder<T>* suffix = Find("*" + std::string(mediaType.substr(plus)))) return suffix;
        }
        return Find("*");
    }

private:
    const Decoder<T>* Find(std::string_view mediaType) const;

    std::vector<std::pair<std::string, Decoder<T>>> handlers_;
};

struct RestClientOptions {
    std::chrono::milliseconds timeout{100000};
    std::string proxy;  // "http://user:password@host:port"; empty: none
    std::optional<std::string> userAgent;
    std::optional<ClientCertificate> clientCertificate;
};

// Forms and sends RestRequests below one base address. Cheap to make: the
// connections underneath are shared by all clients (see Client), so a client
// per call costs no handshake.
class RestClient {
public:
    explicit RestClient(std::string baseUrl, RestClientOptions options = {})
        : baseUrl_(std::move(baseUrl)), options_(std::move(options)) {}

    const std::string& baseUrl() const { return baseUrl_; }
    const RestClientOptions& options() const { return options_; }

    // The wire request: the base address and the resource with its
    // placeholders filled, the query in order, the headers in order, then
    // the body (JSON or raw), the form fields or the multipart files, and
    // the cookies as one "Cookie" header.
    Request ToHttpRequest(const RestRequest& request) const;

    // Sends on the calling thread and waits for the answer.
    Response Send(const RestRequest& request) const { return Client::Send(ToHttpRequest(request)); }
    // Sends on a worker; the task completes on that worker.
    engine::Task<Response> SendAsync(const RestRequest& request, engine::CancellationToken token = {}) const {
        return Client::SendAsync(ToHttpRequest(request), std::move(token));
    }

    // Reads an answer with the decoder for its media type. Neither a
    // transport failure nor a decoding failure raises an error: each becomes
    // the reply's ErrorMessage, and the reply then has no Data.
    template <typename T>
    static RestResponseOf<T> Decode(Response response, const ContentHandlers<T>& handlers) {
        RestResponseOf<T> reply;
        Fill(reply, std::move(response));
        if (reply.ErrorMessage) return reply;
        const Decoder<T>* decoder = handlers.Select(reply.ContentType);
        if (decoder == nullptr) return reply;
        try {
            reply.Data = (*decoder)(reply);
        } catch (const std::exception& error) {
            reply.Data.reset();
            reply.ErrorMessage = error.what();
        }
        return reply;
    }

private:
    // Everything of the answer but the decoded value.
    static void Fill(RestResponse& reply, Response response);

    std::string baseUrl_;
    RestClientOptions options_;
};

template <typename T>
const Decoder<T>* ContentHandlers<T>::Find(std::string_view mediaType) const {
    for (const auto& [type, decoder] : handlers_) {
        if (type.size() == mediaType.size() &&
            std::equal(type.begin(), type.end(), mediaType.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return &decoder;
    }
    return nullptr;
}

}  // namespace http
