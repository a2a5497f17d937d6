#pragma once

#include "platform/engine/ui/ScrollRect.h"

// A scroll view on one axis inside views that scroll on the other: a drag
// that begins mostly along the axis it does not scroll (|dx| > |dy| without
// horizontal, |dx| < |dy| without vertical; equal movement stays with it) is
// handed whole (begin, moves, end) to every drag handler of every object
// above it, so that all the views around it take it. The next drag is
// decided afresh.
class ScrollRectExt : public engine::ScrollRect {
public:
    // The current drag belongs to the objects above.
    bool routeToParent = false;

    // The objects above get this first, then the view itself.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    // Hands the event to every component that takes it on every object from
    // the parent up to the root, in the order of each object's components.
    template <typename H, typename F>
    void SendToParents(F&& call);
};
