#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/http/RestClient.h"
#include "rest/core/AbstractOpenAPISchema.h"
#include "rest/core/ApiResponse.h"
#include "rest/core/ClientUtils.h"
#include "rest/core/CustomJsonCodec.h"
#include "rest/core/Stream.h"

namespace Com::Nortaq::ZDClient::Client {

namespace detail {

template <typename T>
inline constexpr bool kIsRaw = std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::uint8_t>> ||
                               std::is_same_v<T, std::shared_ptr<Stream>>;

// The reader of replies that are not JSON. The world never asks for such a
// result: raw results (text, bytes, a stream) are given as received, and
// reading anything else fails, so the reply carries the reason.
template <typename T>
std::optional<T> ReadNonJson(const http::RestResponse& reply) {
    if constexpr (std::is_same_v<T, std::string>) {
        return reply.Content();
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        return std::vector<std::uint8_t>(reply.RawBytes.begin(), reply.RawBytes.end());
    } else if constexpr (std::is_same_v<T, std::shared_ptr<Stream>>) {
        return std::shared_ptr<Stream>(std::make_shared<MemoryStream>(reply.RawBytes));
    } else {
        throw std::runtime_error("The reply is not read as JSON: its media type is \"" + reply.ContentType + "\"");
    }
}

// The decoders by media type for a result type, reading JSON with the codec.
template <typename T>
http::ContentHandlers<T> HandlersFor(const CustomJsonCodec& codec) {
    http::ContentHandlers<T> handlers;
    // An empty body (204, HEAD, an empty 200) has nothing to read: no result,
    // no error.
    auto json = [&codec](const http::RestResponse& reply) -> std::optional<T> {
        if (!kIsRaw<T> && reply.RawBytes.empty()) return std::nullopt;
        return codec.Deserialize<T>(reply);
    };
    auto other = [](const http::RestResponse& reply) -> std::optional<T> {
        if (!kIsRaw<T> && reply.RawBytes.empty()) return std::nullopt;
        return ReadNonJson<T>(reply);
    };
    for (const char* type : {"application/json", "text/json", "text/x-json", "text/javascript", "*+json"})
        handlers.Add(type, json);
    for (const char* type : {"application/xml", "text/xml", "*+xml", "*"}) handlers.Add(type, other);
    return handlers;
}

// Reads the reply with the decoder its media type calls for.
template <typename T>
std::unique_ptr<http::RestResponse> DecodeAs(http::Response response, const CustomJsonCodec& codec) {
    std::optional<http::ContentHandlers<T>> perCall;
    const http::ContentHandlers<T>* handlers = nullptr;
    if constexpr (std::is_same_v<T, std::shared_ptr<Stream>>) {
        // A stream is the one result that reads the call's codec (for its
        // download folder).
        handlers = &perCall.emplace(HandlersFor<T>(codec));
    } else {
        // No other result reads the codec's settings, so one table serves
        // every call.
        static const CustomJsonCodec kReader(nullptr);
        static const http::ContentHandlers<T> kHandlers = HandlersFor<T>(kReader);
        handlers = &kHandlers;
    }
    auto reply = std::make_unique<http::RestResponseOf<T>>(http::RestClient::Decode(std::move(response), *handlers));
    if (reply->StatusCode != 0) {
        if constexpr (std::is_base_of_v<Model::AbstractOpenAPISchema, T>) {
            reply->Data = T::FromJson(reply->Content());
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Stream>>) {
            reply->Data = std::make_shared<MemoryStream>(reply->RawBytes);
        }
    }
    return reply;
}

// The reply's last reader: its headers and body are moved, not copied.
template <typename T>
std::shared_ptr<IApiResponse> ToApiResponseAs(http::RestResponse& reply) {
    auto& typed = static_cast<http::RestResponseOf<T>&>(reply);
    HeaderMultimap headers;
    for (http::Header& header : typed.headers) headers.Add(header.name, std::move(header.value));
    auto response = std::make_shared<ApiResponse<T>>(typed.StatusCode, std::move(headers), std::move(typed.Data),
                                                     std::move(typed.RawBytes));
    response->SetErrorText(typed.ErrorMessage);
    response->SetCookies(typed.cookies);
    return response;
}

}  // namespace detail

// What a call reads its reply into, for executors that are not generic:
// the result type's decoders and the ApiResponse made from the reply.
struct ResultType {
    std::type_index type;
    std::unique_ptr<http::RestResponse> (*decode)(http::Response response, const CustomJsonCodec& codec);
    std::shared_ptr<IApiResponse> (*toApiResponse)(http::RestResponse& reply);

    template <typename T>
    static const ResultType& Of() {
        static const ResultType kType{typeid(T), &detail::DecodeAs<T>, &detail::ToApiResponseAs<T>};
        return kType;
    }
};

}  // namespace Com::Nortaq::ZDClient::Client
