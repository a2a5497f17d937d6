#pragma once

#include <string>

#include "app/Singleton.h"

namespace hostreceivers {
struct Answering;
}  // namespace hostreceivers

// Keeps the host's last picker results, the texts of "TimeChanged" and
// "DateChanged", as the host sent them.
class LumoReceiveMessages : public Singleton<LumoReceiveMessages, SingletonRule::LastWins> {
public:
    LumoReceiveMessages();

    std::string currentTime;
    std::string currentDate;

    const std::string& CurrentTimeGetter() const { return currentTime; }
    const std::string& CurrentDateGetter() const { return currentDate; }

    // The host's messages.
    void TimeChanged(const std::string& time) { currentTime = time; }
    void DateChanged(const std::string& date) { currentDate = date; }

private:
    friend struct hostreceivers::Answering;
};
