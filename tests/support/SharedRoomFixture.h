#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/realtime/CustomTypes.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/Value.h"
#include "support/RoomFixture.h"

namespace realtime {

// Failure messages show values as the logs do.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.ToString();
}

}  // namespace realtime

namespace testsupport {

// A custom record for room tests: a row number and a name on the wire. Its
// reader refuses the name "bad" by throwing, and reads empty bytes as no
// record at all.
struct Seat {
    std::int32_t row = 0;
    std::string name;
    bool operator==(const Seat&) const = default;
};

// Registers Seat under the code. When calls is given, the writer and the
// reader note each call there ("write ann", "read ann").
inline void RegisterSeat(std::uint8_t code, std::vector<std::string>* calls = nullptr) {
    realtime::CustomTypes::Register<Seat>(
        code,
        [calls](const Seat& seat) {
            if (calls) calls->push_back("write " + seat.name);
            if (seat.name.empty()) return realtime::Bytes{};
            realtime::Bytes bytes{static_cast<std::uint8_t>(seat.row)};
            bytes.insert(bytes.end(), seat.name.begin(), seat.name.end());
            return bytes;
        },
        [calls](const realtime::Bytes& bytes) -> std::optional<Seat> {
            if (bytes.empty()) return std::nullopt;
            Seat seat{bytes[0], std::string(bytes.begin() + 1, bytes.end())};
            if (calls) calls->push_back("read " + seat.name);
            if (seat.name == "bad") throw std::runtime_error("no such seat");
            return seat;
        });
}

// Devices that are already together in one room: the first made it and is
// its master (actor 1), the others joined in order (actors 2, 3, ...). The
// lines of the way in are taken, so a test's first look at a recorder shows
// only what came after.
class SharedRoomTest : public RoomTest {
protected:
    std::vector<realtime::RoomClient*> Together(const std::vector<std::string>& userIds,
                                                const realtime::RoomOptions& options = {},
                                                const std::string& room = "room") {
        std::vector<realtime::RoomClient*> clients;
        for (const std::string& id : userIds) clients.push_back(&Connected(id));
        for (auto* c : clients) c->Pump();
        clients.front()->JoinOrCreateRoom(room, options);
        for (std::size_t i = 1; i < clients.size(); ++i) clients[i]->JoinRoom(room);
        for (auto* c : clients) c->Pump();
        for (auto* c : clients) {
            EXPECT_TRUE(c->InRoom()) << c->Label() << " did not get into " << room;
            Recorder(*c).TakeLines();
        }
        return clients;
    }

    // What the client's callbacks reported since the last look.
    std::vector<std::string> Lines(const realtime::RoomClient& client) { return Recorder(client).TakeLines(); }

    using RoomTest::Pump;
    void Pump(const std::vector<realtime::RoomClient*>& clients) {
        for (auto* c : clients) c->Pump();
    }
};

}  // namespace testsupport
