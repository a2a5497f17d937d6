#pragma once

#include "platform/realtime/NetworkBehaviour.h"
#include "platform/realtime/NetworkView.h"

// Whether a call on the component's view came from the device that
// controls the view (its owner, or the master client for a view nobody
// owns): only that device speaks for a shared object's state.
inline bool SentByController(const realtime::NetworkBehaviour& component, const realtime::MessageInfo& info) {
    const realtime::NetworkView* view = component.photonView();
    return view != nullptr && info.sender != nullptr && info.sender->ActorNumber() == view->ControllerActorNr();
}
