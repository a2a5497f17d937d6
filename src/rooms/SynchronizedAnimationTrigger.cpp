/*
 * Runs a countdown on the device that owns the view and sends the next trigger index to everyone
 * by RPC. The animator is touched only in the RPC's handler, so the owner's animation fires by the
 * same path as the others'.
 */
#include "rooms/SynchronizedAnimationTrigger.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/SyncSender.h"

void SynchronizedAnimationTrigger::Awake() {
    AnswerRpcWithInfo<int>("DoTrigger",
                           [this](int index, const realtime::MessageInfo& info) { DoTrigger(index, info); });
}

void SynchronizedAnimationTrigger::Start() {
    if (triggerNames.empty()) {
        engine::Log::Error("SynchronizedAnimationTrigger on " + gameObject().name() +
                           ": no trigger names, nothing will be sent.");
    }
}

void SynchronizedAnimationTrigger::FixedUpdate() {
    // The empty check also guards the modulo below against a division by zero.
    if (triggerNames.empty() || !realtime::Network::Client().InRoom()) return;
    realtime::NetworkView* view = photonView();
    if (view == nullptr || !view->IsMine()) return;
    _cooldown = std::max(_cooldown - engine::Time::fixedDeltaTime(), 0.0f);
    if (_cooldown > 0) return;
    // The list may have shrunk since the index was advanced.
    if (_nextIndex >= static_cast<int>(triggerNames.size())) _nextIndex = 0;
    view->RPC("DoTrigger", realtime::RpcTarget::All, static_cast<std::int32_t>(_nextIndex));
    _cooldown = interval;
    // With three names the indices run 0, 1, 2, 0. Only the owner advances its counter, so a
    // device that takes over the view goes on from its own count, not the former owner's.
    _nextIndex = (_nextIndex + 1) % static_cast<int>(triggerNames.size());
}

void SynchronizedAnimationTrigger::DoTrigger(int index, const realtime::MessageInfo& info) {
    if (!SentByController(*this, info)) return;
    // The index was chosen from the sender's list; it is checked against this device's own before
    // it is used as a subscript.
    if (index < 0 || index >= static_cast<int>(triggerNames.size())) return;
    if (engine::Animator* target = animator.Get()) target->SetTrigger(triggerNames[static_cast<std::size_t>(index)]);
}
