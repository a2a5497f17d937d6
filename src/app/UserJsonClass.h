#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/Json.h"

// The host's profile of a user, read by field name. The world reads only id,
// name, userName, userCode and age; the rest travels along unread.
class UserJsonClass {
public:
    struct Address {
        std::string city;
        std::string country;
        static constexpr auto fields =
            std::tuple{json::Field("city", &Address::city), json::Field("country", &Address::country)};
    };

    struct CardModules {
        std::vector<std::string> modules;
        static constexpr auto fields = std::tuple{json::Field("modules", &CardModules::modules)};
    };

    struct Game {
        int id = 0;
        std::string name;
        std::string path;
        static constexpr auto fields = std::tuple{json::Field("id", &Game::id), json::Field("name", &Game::name),
                                                  json::Field("path", &Game::path)};
    };

    UserJsonClass() = default;
    UserJsonClass(int id, std::string name) : id(id), name(std::move(name)) {}
    // A profile read from the host's text; the reader's message when it cannot be read.
    static json::Result<UserJsonClass> FromJson(std::string_view text);

    // A copy holding only the id and the name.
    UserJsonClass GetCompactVersion() const;

    int id = 0;
    // None when the host sent no name: the compact form then leaves it out.
    std::optional<std::string> name;
    std::string userName;
    std::string userCode;
    // A decimal number as text.
    std::string age;
    std::string distance;
    Address address;
    std::vector<std::string> photos;
    bool direct_message_available = false;
    CardModules cardModules;
    std::vector<Game> games;
    bool isPublicFigure = false;
    bool isBorderOn = false;
    bool isBadgeOn = false;
    bool isSandbox = false;
    std::string chatColor;
    bool onlyFriends = false;
    bool zendriaBanned = false;

    static constexpr auto fields =
        std::tuple{json::Field("id", &UserJsonClass::id),
                   json::Field("name", &UserJsonClass::name),
                   json::Field("userName", &UserJsonClass::userName),
                   json::Field("userCode", &UserJsonClass::userCode),
                   json::Field("age", &UserJsonClass::age),
                   json::Field("distance", &UserJsonClass::distance),
                   json::Field("address", &UserJsonClass::address),
                   json::Field("photos", &UserJsonClass::photos),
                   json::Field("direct_message_available", &UserJsonClass::direct_message_available),
                   json::Field("cardModules", &UserJsonClass::cardModules),
                   json::Field("games", &UserJsonClass::games),
                   json::Field("isPublicFigure", &UserJsonClass::isPublicFigure),
                   json::Field("isBorderOn", &UserJsonClass::isBorderOn),
                   json::Field("isBadgeOn", &UserJsonClass::isBadgeOn),
                   json::Field("isSandbox", &UserJsonClass::isSandbox),
                   json::Field("chatColor", &UserJsonClass::chatColor),
                   json::Field("onlyFriends", &UserJsonClass::onlyFriends),
                   json::Field("zendriaBanned", &UserJsonClass::zendriaBanned)};
};
