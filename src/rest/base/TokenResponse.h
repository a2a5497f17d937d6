/*
 * Holds the reply's three optional texts and ties each to its JSON name through the members table.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The token service's reply: the token, or the reason there is none.
class TokenResponse : public ModelBase<TokenResponse> {
public:
    explicit TokenResponse(std::optional<std::string> token, std::optional<std::string> status = std::nullopt,
                           std::optional<std::string> error = std::nullopt)
        : Token(std::move(token)), Status(std::move(status)), Error(std::move(error)) {
        // Runs after the initialisers because it checks the stored fields. Token has no default
        // argument, so a caller has to pass it, even if as nullopt.
        CheckRequired();
    }

    std::optional<std::string> Token;
    std::optional<std::string> Status;
    std::optional<std::string> Error;

    // A new field needs an entry here as well, or the JSON side will not know it.
    static constexpr auto members =
        std::tuple{Member("Token", "token", &TokenResponse::Token, json::Required, json::OmitDefault),
                   Member("Status", "status", &TokenResponse::Status, json::OmitDefault),
                   Member("Error", "error", &TokenResponse::Error)};

protected:
    // Leaves the fields empty and skips CheckRequired; being protected, it is open to json::Access
    // and derived classes but not to ordinary callers.
    TokenResponse() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
