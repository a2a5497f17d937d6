/*
 * Registers the picker messages' handlers when the object is constructed.
 */
#include "bridge/LumoReceiveMessages.h"

#include "bridge/HostReceivers.h"

LumoReceiveMessages::LumoReceiveMessages() {
    hostreceivers::Answering::AnswerAll(*this, hostreceivers::kPickersMessages);
}
