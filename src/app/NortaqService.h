#pragma once

// The services of the maker's REST back end, stored as their integer values.
enum class NortaqService {
    User = 0,
    Token = 1,
    Asset = 2,
    Friends = 3,
    Notifications = 4,
    NFT = 5,
    Event = 6,
    Config = 7
};
