/*
 * Ties views to the world's room client: views enter and leave its list here, and their calls,
 * ownership changes and streams go out through it. Who may act rests on ControllerActorNr, which
 * IsMine compares with the local player; WriteStream and ReadStream use these to let just the
 * controlling device speak for a view. Ownership is read against the current room, so the answers
 * change as players come and go.
 */
#include "platform/realtime/NetworkView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/ObservedComponent.h"
#include "platform/realtime/RoomClient.h"

namespace realtime {

NetworkView* NetworkBehaviour::photonView() const {
    return gameObject().GetComponent<NetworkView>();
}

RoomClient& NetworkView::Client() const {
    // Objects live on this device only, so their views belong to the world's client.
    return Network::Client();
}

void NetworkView::SetSceneViewID(int id) {
    // Must come before the id changes, since the client receives the view itself and would
    // otherwise see the new id. An id of 0 means not yet added.
    if (viewId_ != 0) Client().RemoveView(*this);
    viewId_ = id;
    creatorActor_ = 0;
    Client().AddView(*this);
}

void NetworkView::OnDestroy() {
    if (viewId_ != 0) Client().RemoveView(*this);
}

int NetworkView::OwnerActorNr() const {
    return Client().InRoom() ? ownerActor_ : 0;
}

const Player* NetworkView::Owner() const {
    Room* room = Client().CurrentRoom();
    return room != nullptr && ownerActor_ != 0 ? room->GetPlayer(ownerActor_) : nullptr;
}

int NetworkView::ControllerActorNr() const {
    Room* room = Client().CurrentRoom();
    if (room == nullptr) return -1;
    // An owner who has left counts as none: if actor 3 owns the view but is gone, the master
    // client controls it.
    if (ownerActor_ != 0 && room->GetPlayer(ownerActor_) != nullptr) return ownerActor_;
    return room->MasterClientId();
}

bool NetworkView::IsMine() const {
    const RoomClient& client = Client();
    // The InRoom test matters because outside a room both numbers are -1 and would compare equal.
    return client.InRoom() && ControllerActorNr() == client.LocalPlayer().ActorNumber();
}

bool NetworkView::TransferOwnership(const Player& player) {
    // Passes for the master client too while it controls a view without a present owner.
    if (!IsMine()) {
        engine::Log::Error("Realtime: view " + std::to_string(viewId_) + " can be handed on by its owner only.");
        return false;
    }
    return Client().SetOwner(*this, player.ActorNumber());
}

bool NetworkView::RequestOwnership() {
    if (ownershipTransfer != OwnershipOption::Takeover) {
        engine::Log::Error("Realtime: view " + std::to_string(viewId_) + " cannot be taken: its owner keeps it.");
        return false;
    }
    RoomClient& client = Client();
    return client.InRoom() && client.SetOwner(*this, client.LocalPlayer().ActorNumber());
}

bool NetworkView::Send(const std::string& method, RpcTarget target, const Player* player, ValueArray args) {
    return Client().SendRpc(viewId_, this, method, target, player, args);
}

void NetworkView::WriteStream() {
    if (observedComponents.empty() || !IsMine()) return;
    Stream stream(true);
    const MessageInfo info{&Client().LocalPlayer(), this};
    // Values carry no component names, so the list must have the same order on every device.
    for (ObservedComponent* observed : observedComponents) observed->OnPhotonSerializeView(stream, info);
    // Writing nothing sends nothing.
    if (stream.Count() > 0) Client().SendStream(viewId_, stream.values());
}

void NetworkView::ReadStream(const ValueArray& values, int sender) {
    // Only the device that controls the view speaks for it.
    if (sender != ControllerActorNr()) return;
    Stream stream(false, values);
    // The controller is in the room: ControllerActorNr found it there.
    const MessageInfo info{Client().CurrentRoom()->GetPlayer(sender), this};
    for (ObservedComponent* observed : observedComponents) observed->OnPhotonSerializeView(stream, info);
}

}  // namespace realtime
