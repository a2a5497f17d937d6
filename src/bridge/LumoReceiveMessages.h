#pragma once

#include <string>

#include "app/Singleton.h"

// Keeps the host's last picker results, the texts of "TimeChanged" and
// "DateChanged", as the host sent them.
class LumoReceiveMessages : public Singleton<LumoReceiveMessages, SingletonRule::LastWins> {
public:
    LumoReceiveMessages();

    std::string currentTime;
    std::string currentDate;

    const std::string& CurrentTimeGetter() const { return currentTime; }
    const std::string& CurrentDateGetter() const { return currentDate; }
};
