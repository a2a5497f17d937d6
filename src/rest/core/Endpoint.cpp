#include "rest/core/Endpoint.h"

namespace Com::Nortaq::ZDClient::Client {

RequestOptions Arguments::ToOptions(const Operation& operation) const {
    RequestOptions options;
    if (std::optional<std::string> type = ClientUtils::SelectHeaderContentType(operation.contentTypes))
        options.HeaderParameters.Add("Content-Type", *type);
    if (std::optional<std::string> accept = ClientUtils::SelectHeaderAccept(operation.accepts))
        options.HeaderParameters.Add("Accept", *accept);
    options.PathParameters = path_;
    options.QueryParameters = query_;
    for (const auto& [name, values] : headers_) options.HeaderParameters.Add(name, values);
    options.Data = data_;
    return options;
}

}  // namespace Com::Nortaq::ZDClient::Client
