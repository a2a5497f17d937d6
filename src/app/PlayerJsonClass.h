#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/UserJsonClass.h"
#include "platform/json/Json.h"

// The host's record of the signed-in user (the session user), read by field
// name: keys the record lacks are ignored, a missing key leaves the default.
class PlayerJsonClass {
public:
    // The empty record: party id "" and nothing else.
    PlayerJsonClass() : partyId("") {}
    // A fresh record read from the host's text; the reader's message when it
    // cannot be read. A text without "partyId" gives no party id at all.
    static json::Result<PlayerJsonClass> FromJson(std::string_view text);

    // The compact form sent to other players: party id, profile photo and a
    // user with only id and name, absent texts and lists and false flags left
    // out, e.g. {"partyId":"","user":{"id":42,"name":"Ann"}}.
    std::string GetPhotonUser() const;

    // Two user ids joined by ":" in a pair; "" or none outside one.
    std::optional<std::string> partyId;
    std::vector<int> friendsList;
    UserJsonClass user;
    std::optional<std::string> profilePhoto;
    bool createAvatar = false;
    bool isTestJson = false;

    static constexpr auto fields = std::tuple{json::Field("partyId", &PlayerJsonClass::partyId),
                                              json::Field("friendsList", &PlayerJsonClass::friendsList),
                                              json::Field("user", &PlayerJsonClass::user),
                                              json::Field("profilePhoto", &PlayerJsonClass::profilePhoto),
                                              json::Field("createAvatar", &PlayerJsonClass::createAvatar),
                                              json::Field("isTestJson", &PlayerJsonClass::isTestJson)};
};

namespace json {
// The reader starts from a record without a party id, unlike the empty
// record, so that a text without the key reads as none.
template <>
inline PlayerJsonClass Access::Construct<PlayerJsonClass>() {
    PlayerJsonClass fresh;
    fresh.partyId.reset();
    return fresh;
}
}  // namespace json
