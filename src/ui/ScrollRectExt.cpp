/*
 * Lets a scroll area nested in others hand drags over to them. OnBeginDrag chooses the receiver
 * once and routeToParent keeps the choice, so the begin, the moves and the end of one drag go to
 * the same side.
 */
#include "ui/ScrollRectExt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventDispatch.h"
#include "platform/engine/ui/PointerEventData.h"

template <typename H, typename F>
void ScrollRectExt::SendToParents(F&& call) {
    // Starts above this object, so it does not call itself, and goes on to the root rather than
    // stopping at the first handler.
    for (engine::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        engine::EventDispatch::Send<H>(t->gameObject(), call);
    }
}

void ScrollRectExt::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // The receiver is not chosen yet, so the parents and this area both get the event.
    SendToParents<engine::IInitializePotentialDragHandler>(
        [&](engine::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectExt::OnBeginDrag(engine::PointerEventData& eventData) {
    routeToParent = LeavesToParent(eventData.delta);
    if (routeToParent) {
        SendToParents<engine::IBeginDragHandler>([&](engine::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
        return;
    }
    ScrollRect::OnBeginDrag(eventData);
}

void ScrollRectExt::OnDrag(engine::PointerEventData& eventData) {
    if (routeToParent) {
        SendToParents<engine::IDragHandler>([&](engine::IDragHandler& h) { h.OnDrag(eventData); });
        return;
    }
    ScrollRect::OnDrag(eventData);
}

void ScrollRectExt::OnEndDrag(engine::PointerEventData& eventData) {
    if (routeToParent) {
        SendToParents<engine::IEndDragHandler>([&](engine::IEndDragHandler& h) { h.OnEndDrag(eventData); });
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    // Cleared only after the end has been routed by it.
    routeToParent = false;
}
