#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/http/RestClient.h"
#include "platform/json/Json.h"
#include "rest/core/ApiException.h"
#include "rest/core/IReadableConfiguration.h"
#include "rest/core/Stream.h"

namespace Com::Nortaq::ZDClient::Model {
class AbstractOpenAPISchema;
}

namespace Com::Nortaq::ZDClient::Client {

// How JSON is read and written. Members travel under their declared wire
// names, only declared members are read and written, keys a model does not
// declare are ignored and an empty optional is written as null unless the
// member is declared to be left out (see json::Member).
struct JsonSerializerSettings {
    json::Layout Formatting = json::Layout::Compact;
};

// Writes request bodies as JSON and reads replies into the result type. One
// codec serves one request: the calling thread writes the body, the thread
// that completes the exchange reads the reply.
class CustomJsonCodec {
public:
    explicit CustomJsonCodec(std::shared_ptr<IReadableConfiguration> configuration)
        : configuration_(std::move(configuration)) {}
    CustomJsonCodec(JsonSerializerSettings serializerSettings, std::shared_ptr<IReadableConfiguration> configuration)
        : _serializerSettings(serializerSettings), configuration_(std::move(configuration)) {}
    virtual ~CustomJsonCodec() = default;

    // "application/json"; setting it is refused: "Not allowed to set content type."
    virtual const std::string& ContentType() const;
    virtual void SetContentType(const std::string& contentType);

    // The JSON text of the object; a schema model writes itself.
    template <typename T>
    std::string Serialize(const T& obj) const {
        if constexpr (std::is_base_of_v<Model::AbstractOpenAPISchema, T>) {
            return obj.ToJson();
        } else {
            return json::Write(obj, _serializerSettings.Formatting);
        }
    }

    // The reply's body as a T: bytes and text as received; a stream as a
    // file in the download folder when a Content-Disposition header names
    // one, else in memory; a map of names to values from a JSON object;
    // anything else read as JSON. A body that cannot be
    // read is ApiException 500 with the reader's message.
    template <typename T>
    std::optional<T> Deserialize(const http::RestResponse& reply) const {
        if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
            return std::vector<std::uint8_t>(reply.RawBytes.begin(), reply.RawBytes.end());
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Stream>>) {
            return ToStream(reply);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return reply.Content();
        } else if constexpr (std::is_same_v<T, std::map<std::string, json::Value>>) {
            return ReadObject(reply);
        } else {
            json::Result<T> result = json::Read<T>(reply.Content());
            if (!result) throw ApiException(500, result.error());
            return std::move(result).value();
        }
    }

    // Stored for the HTTP client's sake; never read.
    std::string RootElement;
    std::string Namespace;
    std::string DateFormat;

private:
    std::shared_ptr<Stream> ToStream(const http::RestResponse& reply) const;
    // A JSON object as its members by name; anything else is unreadable.
    static std::map<std::string, json::Value> ReadObject(const http::RestResponse& reply);

    JsonSerializerSettings _serializerSettings;
    std::shared_ptr<IReadableConfiguration> configuration_;
};

}  // namespace Com::Nortaq::ZDClient::Client
