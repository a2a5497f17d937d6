#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace hostreceivers {
struct Answering;
}  // namespace hostreceivers

// Keeps the host's last picker results, the texts of "TimeChanged" and
// "DateChanged", as the host sent them.
class LumoReceiveMessages : public engine::Component {
public:
    LumoReceiveMessages();

    // The receiver created last, or nullptr once it is destroyed.
    static LumoReceiveMessages* Instance();

    std::string currentTime;
    std::string currentDate;

    const std::string& CurrentTimeGetter() const { return currentTime; }
    const std::string& CurrentDateGetter() const { return currentDate; }

    // The host's messages.
    void TimeChanged(const std::string& time) { currentTime = time; }
    void DateChanged(const std::string& date) { currentDate = date; }

    void Awake() override;

private:
    friend struct hostreceivers::Answering;
};
