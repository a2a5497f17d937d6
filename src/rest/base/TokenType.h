#pragma once

#include <array>

#include "platform/json/Enum.h"

namespace Com::Nortaq::ZDClient::Model {

// The kind of voice token asked for.
enum class TokenType { RTC = 1, RTM = 2 };

constexpr auto WireValues(TokenType) {
    return std::to_array<json::EnumValue<TokenType>>({{TokenType::RTC, "rtc", "RTC"}, {TokenType::RTM, "rtm", "RTM"}});
}

}  // namespace Com::Nortaq::ZDClient::Model
