#pragma once

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "services/LocalUserService.h"

namespace testsupport {

// A user of the local user service with a first name and a handle and
// nothing else.
inline localservices::UserRecord Person(std::int64_t id, std::string firstName, std::string userName,
                                        std::string userCode) {
    localservices::UserRecord user;
    user.id = id;
    user.firstName = std::move(firstName);
    user.userName = std::move(userName);
    user.userCode = std::move(userCode);
    return user;
}

// Everything the service keeps of a user, for comparing before and after.
inline std::string Describe(const std::optional<localservices::UserRecord>& user) {
    if (!user) return "none";
    std::ostringstream out;
    out << user->id << '|' << user->firstName << '|' << user->lastName << '|' << user->userName << '#' << user->userCode
        << '|' << user->photo << '|' << user->minifiedPhoto << '|' << user->city << '|' << user->country << '|'
        << user->firebaseId << '|' << user->admin << user->banned << user->approved << user->ghost << '|'
        << user->profile.dump() << '|' << user->settings.dump() << '|' << user->preferences.dump() << '|';
    if (user->location) out << user->location->latitude << ',' << user->location->longitude;
    return out.str();
}

}  // namespace testsupport
