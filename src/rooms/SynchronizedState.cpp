/*
 * Drives the sharing of one float from the fixed step: the view's owner counts down to its next
 * broadcast, while other devices count down to their next request until a first state is accepted.
 * Incoming states pass a sender check and a finiteness check before the subclass applies them.
 * Subclasses supply the reading and applying, and may replace how a broadcast or a request is
 * answered. Awake must run first, as it registers both RPC handlers.
 */
#include "rooms/SynchronizedState.h"

#include <algorithm>
#include <cmath>

#include "app/EventManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/PhotonUtil.h"
#include "rooms/SyncSender.h"

void SynchronizedState::Awake() {
    AnswerRpcWithInfo<float>("SetAnimationTime", [this](float state, const realtime::MessageInfo& info) {
        OnSetAnimationTime(state, info);
    });
    AnswerRpc<int>("RequestAnimationTime", [this](int actor) { OnRequestAnimationTime(actor); });
    EventManager::StartListening("OnPhotonConnect", this, &SynchronizedState::OnPhotonConnect);
}

void SynchronizedState::OnDestroy() {
    EventManager::StopListening("OnPhotonConnect", this, &SynchronizedState::OnPhotonConnect);
}

void SynchronizedState::OnPhotonConnect() {
    _haveSyncedAtLeastOnce = false;
}

void SynchronizedState::FixedUpdate() {
    // Out of the room (left, or dropped and not back yet) there is nobody to
    // tell or to ask.
    if (!Pellmoor_Network::initialized() || !realtime::Network::Client().InRoom()) return;
    realtime::NetworkView* view = photonView();
    if (view == nullptr) return;
    const float step = engine::Time::fixedDeltaTime();
    // Ownership is read anew each step, so a device changes role as soon as the view does. One
    // that has never owned the view still has _cooldown at 0 and broadcasts on its first step as
    // owner.
    if (view->IsMine()) {
        _cooldown = std::max(_cooldown - step, 0.0f);
        if (_cooldown <= 0) {
            Broadcast();
            _cooldown = interval;
        }
        return;
    }
    // From here on a follower relies on the owner's broadcasts alone.
    if (_haveSyncedAtLeastOnce) return;
    _requestStateCooldown = std::max(_requestStateCooldown - step, 0.0f);
    if (_requestStateCooldown <= 0) {
        _requestStateCooldown = 1;
        const std::int32_t own = realtime::Network::Client().LocalPlayer().ActorNumber();
        view->RPC("RequestAnimationTime", realtime::RpcTarget::MasterClient, own);
    }
}

void SynchronizedState::OnApplicationFocus(bool focused) {
    if (!focused) {
        _dateTimeBackgrounded = engine::WallClock::Now();
        _wasBackgrounded = true;
        if (realtime::NetworkView* view = photonView()) PhotonUtil::FindOtherOwner(*view);
        return;
    }
    // Focus gained without an earlier loss is ignored; _dateTimeBackgrounded would still be 0 and
    // the time away would come out as the whole clock reading.
    if (!_wasBackgrounded) return;
    _wasBackgrounded = false;
    // The wall clock can be set back while away: lost at 1000 and regained at 990 counts as 0, not
    // -10.
    CatchUp(std::max(engine::WallClock::Now() - _dateTimeBackgrounded, 0.0));
}

void SynchronizedState::Broadcast() {
    if (realtime::NetworkView* view = photonView()) {
        view->RPC("SetAnimationTime", realtime::RpcTarget::Others, CurrentState());
    }
}

void SynchronizedState::AnswerRequest(int actor) {
    SendStateTo(actor, CurrentState());
}

void SynchronizedState::SendStateTo(int actor, float state) {
    realtime::NetworkView* view = photonView();
    realtime::Player* player = PhotonUtil::GetPlayerByActorNumber(actor);
    // The asking player may have left before the answer is ready, which matters most where the
    // value comes back later.
    if (view == nullptr || player == nullptr) return;
    view->RPC("SetAnimationTime", *player, state);
}

void SynchronizedState::OnSetAnimationTime(float state, const realtime::MessageInfo& info) {
    if (!SentByController(*this, info)) return;
    // Checked before the flag is set, so a follower that drops its first state goes on asking.
    if (!std::isfinite(state)) {
        engine::Log::Warning(LogName() + ": dropped a state that is not a finite number.");
        return;
    }
    ApplyState(state);
    _haveSyncedAtLeastOnce = true;
}

void SynchronizedState::OnRequestAnimationTime(int actor) {
    realtime::NetworkView* view = photonView();
    if (view == nullptr || !view->IsMine() || !Pellmoor_Network::initialized()) return;
    AnswerRequest(actor);
}
