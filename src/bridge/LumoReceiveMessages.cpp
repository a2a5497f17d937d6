#include "bridge/LumoReceiveMessages.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"

namespace {
engine::ResettableStatic<engine::Ref<LumoReceiveMessages>> instance;
}  // namespace

LumoReceiveMessages::LumoReceiveMessages() {
    Answer<std::string>("TimeChanged", [this](std::string& time) { currentTime = time; });
    Answer<std::string>("DateChanged", [this](std::string& date) { currentDate = date; });
}

LumoReceiveMessages* LumoReceiveMessages::Instance() {
    return instance.Get().Get();
}

void LumoReceiveMessages::Awake() {
    instance.Get() = engine::Ref<LumoReceiveMessages>(this);
}
