#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Member.h"
#include "platform/realtime/Types.h"

namespace realtime {

class RoomClient;

namespace detail {
class ServiceCore;
}

struct Region {
    std::string name;
    // Milliseconds a client measures to it; the best region is the lowest.
    int ping = 0;
    // What the service appends to the name it reports ("us" + "/*").
    std::string suffix;

    static constexpr auto fields = std::tuple{json::Field("name", &Region::name), json::Field("ping", &Region::ping),
                                              json::Field("suffix", &Region::suffix)};
};

struct ServiceSettings {
    // The first region of lowest ping is the best.
    std::vector<Region> regions{{"us", 0, ""}};
    // A client that hears nothing for this long drops its connection.
    double clientTimeout = 10;
    // The service drops a client it hears nothing from for this long.
    double serviceTimeout = 20;

    // The first region of lowest ping, or null when there is none.
    const Region* BestRegion() const;

    static constexpr auto fields = std::tuple{json::Field("regions", &ServiceSettings::regions),
                                              json::Field("clientTimeout", &ServiceSettings::clientTimeout),
                                              json::Field("serviceTimeout", &ServiceSettings::serviceTimeout)};
};

// The in-process room service of one run: regions, lobbies and rooms, and
// the connections of every simulated device. Made by the test or the
// executable; while it exists it is the current service, the one a client
// connects to when given none. Time is the engine's unscaled clock. Main
// thread only.
//
// The fault operations act on a client's link to the service, as a network
// would.
class RoomService {
public:
    explicit RoomService(ServiceSettings settings = {});
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    // The most recently made service still alive, or null.
    static RoomService* Current();

    const ServiceSettings& Settings() const;

    // Ends the client's connection cleanly: the others hear it leave at once,
    // the client hears the cause at its next pump.
    void Drop(RoomClient& client, DisconnectCause cause);
    // Cuts the link silently: the client neither hears nor is heard and looks
    // connected, until it times out (clientTimeout) and the service drops it
    // (serviceTimeout). Healed in time, only unreliable messages are lost.
    void Cut(RoomClient& client);
    void Heal(RoomClient& client);
    // The client's next join (or creation, or random join) fails with code.
    void FailNextJoin(RoomClient& client, short code);
    void SendErrorInfo(RoomClient& client, const std::string& info);
    // While set, unreliable messages to and from the client are lost.
    void LoseUnreliable(RoomClient& client, bool lose);

private:
    friend class RoomClient;
    std::shared_ptr<detail::ServiceCore> core_;
};

}  // namespace realtime
