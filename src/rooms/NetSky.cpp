/*
 * Brings every device to the same child index through two remote calls. Step, run at the start and
 * on each fixed step, does nothing once skyIndex is set; before that the view's owner broadcasts a
 * choice and other devices send requests. SetSkyRPC is the one place that stores the index, for
 * the owner as well.
 */
#include "rooms/NetSky.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/PhotonUtil.h"
#include "rooms/SyncSender.h"

void NetSky::Awake() {
    AnswerRpcWithInfo<int>("SetSkyRPC",
                           [this](int index, const realtime::MessageInfo& info) { SetSkyRPC(index, info); });
    AnswerRpc<int>("RequestSkyRPC", [this](int actor) { RequestSkyRPC(actor); });
}

void NetSky::Start() {
    Step();
}

void NetSky::FixedUpdate() {
    Step();
}

void NetSky::Step() {
    // Out of the room there is nobody to tell or to ask.
    if (skyIndex != -1 || !Pellmoor_Network::initialized() || !realtime::Network::Client().InRoom()) return;
    realtime::NetworkView* view = photonView();
    if (view == nullptr) return;
    if (view->IsMine()) {
        const int children = transform().childCount();
        // Nothing to choose among: no sky is shown.
        if (children == 0) return;
        // The owner does not store its choice here; it receives its own broadcast and stores it in
        // SetSkyRPC like the others.
        view->RPC("SetSkyRPC", realtime::RpcTarget::All, static_cast<std::int32_t>(engine::Random::Range(0, children)));
        return;
    }
    // The cooldown starts at 0, so the first request goes out at once. With a fixed step of 0.02
    // s, about 500 steps then pass before the next.
    if (_requestStateCooldown <= 0) {
        engine::Log::Info("Requesting sky index " + std::to_string(skyIndex));
        const std::int32_t own = realtime::Network::Client().LocalPlayer().ActorNumber();
        view->RPC("RequestSkyRPC", realtime::RpcTarget::MasterClient, own);
        _requestStateCooldown = 10;
    } else {
        _requestStateCooldown = std::max(_requestStateCooldown - engine::Time::fixedDeltaTime(), 0.0f);
    }
}

void NetSky::SetSkyRPC(int index, const realtime::MessageInfo& info) {
    if (!SentByController(*this, info)) return;
    engine::Log::Info("Setting sky index " + std::to_string(index));
    engine::Transform& self = transform();
    // An owner that has not chosen yet answers -1. No child is switched then, skyIndex stays -1,
    // and the asker's Step goes on asking.
    if (index >= 0 && index < self.childCount()) {
        for (int i = 0; i < self.childCount(); ++i) self.GetChild(i).gameObject().SetActive(i == index);
    }
    skyIndex = index;
}

void NetSky::RequestSkyRPC(int actor) {
    realtime::NetworkView* view = photonView();
    if (!Pellmoor_Network::initialized() || view == nullptr || !view->IsMine()) return;
    engine::Log::Info("Sending sky index " + std::to_string(skyIndex));
    // The asker may have left before its request is handled; then there is nobody to answer.
    if (realtime::Player* asker = PhotonUtil::GetPlayerByActorNumber(actor)) {
        view->RPC("SetSkyRPC", *asker, static_cast<std::int32_t>(skyIndex));
    }
}
