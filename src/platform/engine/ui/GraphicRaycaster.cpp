/*
 * Tests the graphics of one canvas against the line through a screen point. Raycast gets that line
 * from the canvas, filters the graphics under the sorting canvas, intersects their rectangles and
 * appends the hits, highest depth first. Layer and order are copied from the sorting canvas into
 * each hit, so that the hits of several raycasters can be merged. Enabling and disabling maintain
 * the shared list behind All.
 */
#include "platform/engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Statics.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<GraphicRaycaster*>& EnabledRaycasters() {
    static ResettableStatic<std::vector<GraphicRaycaster*>> raycasters;
    return raycasters.Get();
}

}  // namespace

void GraphicRaycaster::OnEnable() {
    EnabledRaycasters().push_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase(EnabledRaycasters(), this);
}

// Returns a copy, so callers can loop over it while raycasters are enabled or disabled.
std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
    return EnabledRaycasters();
}

Canvas* GraphicRaycaster::canvas() const {
    return Canvas::EnabledOn(gameObject());
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c != nullptr ? c->eventCamera() : nullptr;
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    Raycast(PointerEventData::At(screenPoint), results);
    return results;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Canvas* own = canvas();
    if (own == nullptr || !isActiveAndEnabled()) return;
    // Placing the root brings every rectangle below it up to date.
    own->rootCanvas().rectTransform().SyncUpwards();
    Vector3 origin, direction;
    // Without a line into the canvas, the results stay as they were.
    if (!own->ScreenPointToRay(eventData.position, origin, direction)) return;
    bool forwardOnly = own->eventCamera() != nullptr;

    Canvas& sorting = own->sortingCanvas();
    int layer = SortingLayer::GetLayerValueFromID(sorting.sortingLayerID());
    int order = sorting.sortingOrder();

    // Depth counts every drawn graphic under the canvas that sorts them, so
    // that nested canvases sharing its sorting compare with its own graphics.
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (Graphic* graphic : sorting.gameObject().GetComponentsInChildren<Graphic>()) {
        if (!graphic->isActiveAndEnabled()) continue;
        // Numbered before the filters below, so graphics that cannot be hit still use up a depth.
        // With a background, a label that is no raycast target and a button, the depths are 0, 1
        // and 2, and hits carry 0 and 2. Inactive graphics take no number.
        int graphicDepth = depth++;
        if (graphic->canvas() != own || !graphic->raycastTarget()) continue;
        if (!CanvasGroup::EffectiveBlocksRaycasts(graphic->gameObject())) continue;
        const RectTransform& rt = graphic->rectTransform();
        Vector2 local;
        float s = 0;
        // Crossing the rectangle's plane is not enough; the crossing point must also lie inside
        // the rectangle.
        if (!rt.IntersectLine(origin, direction, forwardOnly, local, s) || !rt.rect().Contains(local)) continue;
        RaycastResult hit;
        hit.gameObject = &graphic->gameObject();
        hit.module = const_cast<GraphicRaycaster*>(this);
        // Counted in multiples of direction, as the world position below uses it.
        hit.distance = s;
        hit.sortingLayer = layer;
        hit.sortingOrder = order;
        hit.depth = graphicDepth;
        hit.screenPosition = eventData.position;
        hit.worldPosition = origin + direction * s;
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    for (auto& hit : hits) {
        // Counts on from hits already in the list, so raycasters sharing one list give no index
        // twice.
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }
}

}  // namespace engine
