#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

// A view onto a content rectangle larger than it: dragging moves the
// content with the pointer on the axes the view scrolls (horizontal,
// vertical), keeping the content covering the viewport (its own rectangle
// unless one is set). There is no inertia and no elastic edge: the content
// stops where the pointer leaves it. On an axis where the content is not
// larger than the viewport it does not move.
//
// normalizedPosition is the scroll position on each axis from 0 (left,
// bottom) to 1 (right, top); onValueChanged gets it whenever it changes.
//
// A drag that begins mostly along an axis the view does not scroll
// (|dx| > |dy| without horizontal, |dy| > |dx| without vertical; equal
// movement stays with the view) is not the view's: its begin, moves and end
// go to the nearest object above the view that takes drags, so that a list
// scrolling one way can sit inside a view scrolling the other way. The next
// drag is decided afresh.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // Null when none is set, or once it is destroyed.
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport set, or else this object's own rectangle.
    RectTransform& viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool scrolls) { horizontal_ = scrolls; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool scrolls) { vertical_ = scrolls; }

    // 0 on an axis where the content is not larger than the viewport.
    Vector2 normalizedPosition() const;
    // Each axis limited to 0..1; axes the content cannot scroll stay.
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;

protected:
    // Whether a drag beginning with this movement belongs above the view.
    bool LeavesToParent(Vector2 delta) const;
    // The nearest object above the view that takes drags; null when none.
    GameObject* ParentDragTarget() const;

private:
    struct Extent {
        Vector2 contentMin, contentMax, viewMin, viewMax;
    };
    // The content's and the viewport's rectangles in the viewport's space.
    bool Measure(Extent& extent) const;
    // A vector in the viewport's space, in the space the content is placed in.
    Vector2 ToContentParent(Vector2 viewportVector) const;
    // Moves the content by an offset given in the viewport's space.
    void MoveContent(Vector2 viewportOffset);
    // Limits the content so that it covers the viewport on the axes it can.
    void KeepInside();
    void NotifyIfMoved(Vector2 before);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    Event<Vector2> onValueChanged_;

    bool dragging_ = false;
    Vector2 pointerStart_{};  // the press point, in the viewport's space
    Vector2 contentStart_{};  // the content's anchored position then
    Ref<GameObject> routedTo_;
    bool routing_ = false;
};

}  // namespace engine
