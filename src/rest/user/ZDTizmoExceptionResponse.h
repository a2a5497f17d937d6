#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The user service's error body: code, title, message and status, each
// written as null when absent. A failed call keeps the raw body instead of
// reading it as this.
class ZDTizmoExceptionResponse : public ModelBase<ZDTizmoExceptionResponse> {
public:
    explicit ZDTizmoExceptionResponse(std::optional<std::string> tizmoExceptionCode = std::nullopt,
                                      std::optional<std::string> title = std::nullopt,
                                      std::optional<std::string> message = std::nullopt,
                                      std::optional<std::string> status = std::nullopt)
        : TizmoExceptionCode(std::move(tizmoExceptionCode)),
          Title(std::move(title)),
          Message(std::move(message)),
          Status(std::move(status)) {}

    std::optional<std::string> TizmoExceptionCode;
    std::optional<std::string> Title;
    std::optional<std::string> Message;
    std::optional<std::string> Status;

    static constexpr auto members =
        std::tuple{Member("TizmoExceptionCode", "tizmoExceptionCode", &ZDTizmoExceptionResponse::TizmoExceptionCode),
                   Member("Title", "title", &ZDTizmoExceptionResponse::Title),
                   Member("Message", "message", &ZDTizmoExceptionResponse::Message),
                   Member("Status", "status", &ZDTizmoExceptionResponse::Status)};
};

}  // namespace Com::Nortaq::ZDClient::Model
