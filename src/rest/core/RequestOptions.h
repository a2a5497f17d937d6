#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/http/Cookie.h"
#include "rest/core/CustomJsonCodec.h"
#include "rest/core/Multimap.h"
#include "rest/core/Stream.h"

namespace Com::Nortaq::ZDClient::Client {

// The body of a call: a model object, written as JSON by the request's
// codec, or a stream whose remaining bytes are sent as they are.
class RequestData {
public:
    template <typename T>
    requires(!std::is_convertible_v<T, std::shared_ptr<Stream>> && !std::is_same_v<std::remove_cvref_t<T>, RequestData>)
        RequestData(T object)
        : object_(std::make_shared<const T>(std::move(object))),
          write_([](const void* held, const CustomJsonCodec& codec) {
              return codec.Serialize(*static_cast<const T*>(held));
          }) {}
    RequestData(std::shared_ptr<Stream> stream) : stream_(std::move(stream)) {}

    // The stream, for a stream body; nullptr for an object.
    const std::shared_ptr<Stream>& stream() const { return stream_; }
    // The object's JSON text.
    std::string Write(const CustomJsonCodec& codec) const { return write_(object_.get(), codec); }

private:
    std::shared_ptr<const void> object_;
    std::string (*write_)(const void*, const CustomJsonCodec&) = nullptr;
    std::shared_ptr<Stream> stream_;
};

// One call as an endpoint describes it to the executor. Belongs to that
// call and is touched only by the thread that builds the request.
struct RequestOptions {
    // The value of each placeholder of the path, by placeholder name.
    std::map<std::string, std::string> PathParameters;
    // Several values of one name are sent as repeated parameters.
    Multimap<std::string, std::string> QueryParameters;
    // "Content-Type", "Accept" and the operation's own header parameters.
    Multimap<std::string, std::string> HeaderParameters;
    std::map<std::string, std::string> FormParameters;
    // Files to upload, by form field name.
    Multimap<std::string, std::shared_ptr<Stream>> FileParameters;
    // Cookies to send (name and value).
    std::vector<http::Cookie> Cookies;
    std::optional<RequestData> Data;
};

}  // namespace Com::Nortaq::ZDClient::Client
