/*
 * Turns the base class's direct read of a state into a question and a later answer. A broadcast or
 * a request only notes who wants the value and messages the sibling; DoSync then sends what comes
 * back to those noted.
 */
#include "rooms/SynchronizedGeneric.h"

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"

void SynchronizedGeneric::Awake() {
    // The base registers the RPC handlers and the connect listener; without this call no state
    // would arrive.
    SynchronizedState::Awake();
    Answer<float>("DoSync", [this](float value) { DoSync(value); });
    Answer("RequestSync", [this] { RequestSync(); });
}

void SynchronizedGeneric::AskSibling() {
    engine::GameObject* self = &gameObject();
    gameObject().SendMessage("OnWantsSync", self);
}

void SynchronizedGeneric::Broadcast() {
    // Set before asking, so an answer given during the message itself already finds it.
    _syncAllActors = true;
    AskSibling();
}

void SynchronizedGeneric::AnswerRequest(int actor) {
    _actorsRequestingTime.push_back(actor);
    AskSibling();
}

void SynchronizedGeneric::DoSync(float value) {
    realtime::NetworkView* view = photonView();
    if (_syncAllActors) {
        _syncAllActors = false;
        if (view != nullptr) view->RPC("SetAnimationTime", realtime::RpcTarget::Others, value);
    } else {
        for (int actor : _actorsRequestingTime) SendStateTo(actor, value);
    }
    // Cleared after a broadcast too, since that has reached the waiting actors along with everyone
    // else.
    _actorsRequestingTime.clear();
}

void SynchronizedGeneric::RequestSync() {
    realtime::RoomClient& client = realtime::Network::Client();
    realtime::NetworkView* view = photonView();
    if (view == nullptr || !client.InRoom() || view->IsMine()) return;
    const std::int32_t own = client.LocalPlayer().ActorNumber();
    view->RPC("RequestAnimationTime", realtime::RpcTarget::MasterClient, own);
}

void SynchronizedGeneric::ApplyState(float state) {
    gameObject().SendMessage("OnSync", state);
}
