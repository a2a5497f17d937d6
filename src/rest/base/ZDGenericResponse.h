#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The status-and-error reply that many operations of every service share.
class ZDGenericResponse : public ModelBase<ZDGenericResponse> {
public:
    explicit ZDGenericResponse(std::optional<std::string> status = std::nullopt,
                               std::optional<std::string> error = std::nullopt)
        : Status(std::move(status)), Error(std::move(error)) {}

    std::optional<std::string> Status;
    std::optional<std::string> Error;

    static constexpr auto members = std::tuple{Member("Status", "status", &ZDGenericResponse::Status),
                                               Member("Error", "error", &ZDGenericResponse::Error)};
};

}  // namespace Com::Nortaq::ZDClient::Model
