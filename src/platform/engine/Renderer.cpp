/*
 * Keeps the sorting layer table and the list of enabled renderers, and works out world bounds and
 * visibility. A layer id is an index into a list of names that SetLayers only appends to, while a
 * second list holds the current drawing order, so an id can be known without being current.
 * Renderers join the list in OnEnable and leave it in OnDisable. Visibility combines a camera's
 * culling mask with a test of the world bounds against its view.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/DrawContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Statics.h"

namespace engine {

namespace {
struct LayerTable {
    // Every name ever given a layer; a name's id is its index here, so ids
    // stay put when the table is set again.
    std::vector<std::string> known{"Default"};
    // Ids of the current layers, in drawing order.
    std::vector<int> order{0};
};

LayerTable& Layers() {
    static ResettableStatic<LayerTable> table;
    return table.Get();
}

// Enabled renderers on active objects, in the order they were enabled. A
// renderer always leaves through OnDisable (also when destroyed).
std::vector<Renderer*>& EnabledRenderers() {
    static ResettableStatic<std::vector<Renderer*>> renderers;
    return renderers.Get();
}

// The camera's culling mask holds the layer and the box meets its view.
bool Sees(const Camera& camera, int layer, const Bounds& box) {
    // The mask is tested as 32 bits, and shifting by a number outside 0..31 would be undefined.
    if (layer < 0 || layer > 31) return false;
    bool culled = ((static_cast<unsigned>(camera.cullingMask()) >> layer) & 1u) == 0;
    return !culled && camera.viewPlanes().Intersects(box);
}

// Also finds names whose layer is no longer in the order, so a caller that needs a current layer
// must ask IsValid too.
int KnownId(std::string_view name) {
    const auto& known = Layers().known;
    auto it = std::find(known.begin(), known.end(), name);
    return it == known.end() ? -1 : static_cast<int>(it - known.begin());
}
}  // namespace

std::vector<SortingLayer> SortingLayer::layers() {
    const LayerTable& t = Layers();
    std::vector<SortingLayer> out;
    for (int id : t.order) {
        // The size before the push is the layer's place in the drawing order, 0 for the first.
        out.push_back({id, t.known[static_cast<std::size_t>(id)], static_cast<int>(out.size())});
    }
    return out;
}

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    LayerTable& t = Layers();
    t.order.clear();
    // Default (id 0) is part of every order: it goes first unless the names place it themselves.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) t.order.push_back(0);
    for (const std::string& name : names) {
        int id = KnownId(name);
        if (id < 0) {
            id = static_cast<int>(t.known.size());
            t.known.push_back(name);
        }
        // A repeated name keeps its first place. On a fresh table, "Back", "Default", "Back" gives
        // Back the id 1 and the order 1, 0.
        if (std::find(t.order.begin(), t.order.end(), id) == t.order.end()) t.order.push_back(id);
    }
}

// The value is the position in the drawing order, not the id; -1 for an id that is not in it.
int SortingLayer::GetLayerValueFromID(int id) {
    const auto& order = Layers().order;
    auto it = std::find(order.begin(), order.end(), id);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool SortingLayer::IsValid(int id) {
    return GetLayerValueFromID(id) >= 0;
}

int SortingLayer::NameToID(std::string_view name) {
    int id = KnownId(name);
    return IsValid(id) ? id : -1;
}

std::string SortingLayer::IDToName(int id) {
    // The check also guards the index, as the order holds only ids that exist in known.
    return IsValid(id) ? Layers().known[static_cast<std::size_t>(id)] : std::string();
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    return GetLayerValueFromID(NameToID(name));
}

// The box is aligned to the world axes, so around a turned renderer it can be larger than the
// renderer itself.
Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    const Transform& t = transform();
    Vector3 position = t.position();
    Vector3 scale = t.lossyScale();
    Quaternion rotation = t.rotation();
    if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0) {
        // Unrotated: scale the box directly, which keeps the numbers exact.
        Vector3 e = local.extents.Scaled(scale);
        Bounds world;
        world.center = position + local.center.Scaled(scale);
        // A negative scale mirrors the box and would make its extents negative.
        world.extents = {std::abs(e.x), std::abs(e.y), std::abs(e.z)};
        return world;
    }
    Vector3 lo = local.min(), hi = local.max();
    Bounds world;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose the high or low side in x, y and z: corner 5 takes
        // hi.x, lo.y and hi.z.
        Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        Bounds point(position + rotation.Rotate(p.Scaled(scale)), Vector3::Zero());
        // Starting from the first corner keeps the default box out of the result.
        if (corner == 0) {
            world = point;
        } else {
            world.Encapsulate(point);
        }
    }
    return world;
}

const std::vector<Renderer*>& Renderer::allEnabled() {
    return EnabledRenderers();
}

void Renderer::OnEnable() {
    EnabledRenderers().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(EnabledRenderers(), this);
}

// Asks about one camera and, unlike isVisible, does not check that this renderer is enabled.
bool Renderer::IsSeenBy(const Camera& camera) const {
    return Sees(camera, gameObject().layer(), bounds());
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    // Layer and box are worked out once and shared by the tests of all cameras.
    const int layer = gameObject().layer();
    const Bounds box = bounds();
    // Asked by every renderer in every frame: no copy of the list.
    const std::vector<Camera*>& cameras = Camera::allEnabled();
    return std::any_of(cameras.begin(), cameras.end(), [&](const Camera* camera) { return Sees(*camera, layer, box); });
}

DrawFrame Renderer::drawFrame() const {
    const Transform& t = transform();
    return {static_cast<Vector2>(t.position()), static_cast<Vector2>(t.lossyScale())};
}

// Draws nothing when the object has no MeshFiller.
void MeshRenderer::Draw(DrawContext& context) const {
    if (const auto* filler = gameObject().GetComponent<MeshFiller>()) filler->FillMesh(context, drawFrame());
}

// An id outside the current order falls back to 0, the Default layer.
void Renderer::SetSortingLayerID(int id) {
    sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0;
}

// Empty if the layer was dropped from the order after it was set here.
std::string Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}

// An unknown name becomes -1 and so ends on the Default layer as well.
void Renderer::SetSortingLayerName(std::string_view name) {
    SetSortingLayerID(SortingLayer::NameToID(name));
}

Bounds SpriteRenderer::localBounds() const {
    const Sprite* s = sprite();
    if (s == nullptr) return {};
    Bounds box = s->bounds();
    // Mirroring about the pivot (the origin) flips the centre's side.
    if (flipX_) box.center.x = -box.center.x;
    if (flipY_) box.center.y = -box.center.y;
    return box;
}

}  // namespace engine
