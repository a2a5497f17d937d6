#include "bridge/LumoReceiveMessages.h"

#include "bridge/HostReceivers.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"

namespace {
engine::ResettableStatic<engine::Ref<LumoReceiveMessages>> instance;
}  // namespace

LumoReceiveMessages::LumoReceiveMessages() {
    hostreceivers::Answering::AnswerAll(*this, hostreceivers::kPickersMessages);
}

LumoReceiveMessages* LumoReceiveMessages::Instance() {
    return instance.Get().Get();
}

void LumoReceiveMessages::Awake() {
    instance.Get() = engine::Ref<LumoReceiveMessages>(this);
}
