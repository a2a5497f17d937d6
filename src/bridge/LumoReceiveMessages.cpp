#include "bridge/LumoReceiveMessages.h"

LumoReceiveMessages::LumoReceiveMessages() {
    Answer<std::string>("TimeChanged", [this](std::string& time) { currentTime = time; });
    Answer<std::string>("DateChanged", [this](std::string& date) { currentDate = date; });
}
