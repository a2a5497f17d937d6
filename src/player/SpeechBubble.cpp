/*
 * Shows or hides the voice bubble by two routes that belong together. A voice change writes the
 * owner's room property, which a client creating this player later reads in Start, and then sends
 * the RPC to the clients already there. The RPC's handler does the switching, on the sender's
 * client too.
 */
#include "player/SpeechBubble.h"

#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Player.h"
#include "player/Player_Controller_Mobile.h"
#include "player/SenderRule.h"
#include "rooms/PhotonUtil.h"

SpeechBubble::SpeechBubble() {
    AnswerRpcWithInfo<bool>("switchBubbleRPC",
                            [this](bool on, const realtime::MessageInfo& info) { SwitchBubbleRPC(on, info); });
}

void SpeechBubble::Show(bool on) {
    if (speechBubble) speechBubble->SetActive(on);
}

realtime::Player* SpeechBubble::GetOwnerPlayer() const {
    const realtime::NetworkView* view = photonView();
    return view != nullptr ? PhotonUtil::GetPlayerByActorNumber(view->OwnerActorNr()) : nullptr;
}

void SpeechBubble::SetBubbleProperty(bool on) {
    if (realtime::Player* owner = GetOwnerPlayer()) owner->SetCustomProperties({{kVoiceProperty, realtime::Value(on)}});
}

void SpeechBubble::ConnectedToAgora() {
    SetBubbleProperty(true);
    if (realtime::NetworkView* view = photonView()) view->RPC("switchBubbleRPC", realtime::RpcTarget::All, true);
}

void SpeechBubble::DisconnectedToAgora() {
    SetBubbleProperty(false);
    if (realtime::NetworkView* view = photonView()) view->RPC("switchBubbleRPC", realtime::RpcTarget::All, false);
}

void SpeechBubble::SwitchBubbleRPC(bool on, const realtime::MessageInfo& info) {
    // An RPC may come from anyone in the room, so one whose sender is not this player's user is
    // dropped without effect.
    if (!SentByPlayersUser(gameObject().GetComponentInParent<Player_Controller_Mobile>(), info)) return;
    Show(on);
}

void SpeechBubble::Start() {
    const realtime::NetworkView* view = photonView();
    // The own player starts with voice off, which also overwrites a value left in the property.
    // Without a view there is no owner, and just the bubble is hidden.
    if (view == nullptr || view->IsMine()) {
        SetBubbleProperty(false);
        Show(false);
        return;
    }
    if (isOffline) return;
    const realtime::Player* owner = GetOwnerPlayer();
    if (owner == nullptr) return;
    const auto found = owner->CustomProperties().find(kVoiceProperty);
    if (found == owner->CustomProperties().end()) return;
    // A value of another type counts as none.
    if (const bool* on = found->second.As<bool>()) Show(*on);
}
