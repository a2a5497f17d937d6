#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/realtime/NetworkBehaviour.h"
#include "platform/realtime/Types.h"
#include "platform/realtime/Value.h"

namespace realtime {

class RoomClient;

// Who may take a view from its owner: nobody (only the owner hands it on),
// or any player.
enum class OwnershipOption { Fixed, Takeover };

// Where a remote call goes. The buffered forms are kept by the service for
// players who join later; via server, everyone (the caller too) runs it in
// the service's order.
enum class RpcTarget { All, Others, MasterClient, AllViaServer, AllBuffered, OthersBuffered, AllBufferedViaServer };

// The networked identity of an object shared through a room. Scene views
// carry the id their scene builder gives them, the same on every device;
// instantiated views get ids naming their creator (actor * 1000 + n).
//
// Outside a room a view has no owner, is not mine and has no controller. In
// a room a view without owner (a scene view nobody took) is controlled by
// the master client.
class NetworkView : public engine::Component {
public:
    static constexpr int kViewsPerActor = 1000;

    int ViewID() const { return viewId_; }
    // A scene builder names its views: ids below kViewsPerActor.
    void SetSceneViewID(int id);
    bool IsSceneView() const { return creatorActor_ == 0; }

    bool IsMine() const;
    // The owning player, or null (a scene view without owner, outside a room).
    const Player* Owner() const;
    int OwnerActorNr() const;
    // The actor that controls the view: its owner, or the master client for
    // a view without owner; -1 outside a room.
    int ControllerActorNr() const;
    int CreatorActorNr() const { return creatorActor_; }
    const ValueArray& InstantiationData() const { return instantiationData_; }

    OwnershipOption ownershipTransfer = OwnershipOption::Fixed;
    // Components whose streams the owner writes at the send rate.
    std::vector<class ObservedComponent*> observedComponents;

    // Sends the observed components' stream when this device controls the
    // view and they wrote something; called by the client at the send rate.
    void WriteStream();
    void ReadStream(const ValueArray& values, int sender);

    // The owner hands the view on; false (and a log line) for anyone else.
    bool TransferOwnership(const Player& player);
    // Takes a takeover view; false (and a log line) for a fixed one.
    bool RequestOwnership();

    // Calls the method on the components of this view's object, on the
    // target's devices, with the arguments.
    template <typename... A>
    bool RPC(const std::string& method, RpcTarget target, A&&... args) {
        return Send(method, target, nullptr, ValueArray{Value(std::forward<A>(args))...});
    }
    template <typename... A>
    bool RPC(const std::string& method, const Player& player, A&&... args) {
        return Send(method, RpcTarget::Others, &player, ValueArray{Value(std::forward<A>(args))...});
    }

    void OnDestroy() override;

private:
    friend class RoomClient;

    bool Send(const std::string& method, RpcTarget target, const Player* player, ValueArray args);
    RoomClient& Client() const;

    int viewId_ = 0;
    int creatorActor_ = 0;
    int ownerActor_ = 0;
    ValueArray instantiationData_;
};

}  // namespace realtime
