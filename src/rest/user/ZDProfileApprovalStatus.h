#pragma once

#include <array>

#include "platform/json/Enum.h"

namespace Com::Nortaq::ZDClient::Model {

// Where the review of a user's profile stands.
enum class ZDProfileApprovalStatus { APPROVED = 1, REJECTED = 2, NOT_APPLICABLE = 3 };

constexpr auto WireValues(ZDProfileApprovalStatus) {
    return std::to_array<json::EnumValue<ZDProfileApprovalStatus>>(
        {{ZDProfileApprovalStatus::APPROVED, "approved", "APPROVED"},
         {ZDProfileApprovalStatus::REJECTED, "rejected", "REJECTED"},
         {ZDProfileApprovalStatus::NOT_APPLICABLE, "not_applicable", "NOT_APPLICABLE"}});
}

}  // namespace Com::Nortaq::ZDClient::Model
