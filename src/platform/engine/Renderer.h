#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

namespace engine {

class Camera;
class DrawContext;
struct DrawFrame;

// The project's sorting layers, in drawing order (earlier layers are drawn
// first). "Default" always exists and has id 0; a layer keeps its id when the
// table is set again, and its value is its place in the table.
struct SortingLayer {
    int id = 0;
    std::string name;
    int value = 0;

    static std::vector<SortingLayer> layers();
    // Replaces the table by these names in order; "Default" is put first when
    // the list lacks it.
    static void SetLayers(const std::vector<std::string>& names);

    // -1 for a name that is not in the table.
    static int NameToID(std::string_view name);
    // Empty for an id that is not in the table.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The layer's place in the table; -1 when unknown.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
};

// Something the world draws: it has world bounds, a place in the drawing
// order (sorting layer, then sorting order; higher orders are drawn later)
// and is switched on and off through Component::enabled.
class Renderer : public Component {
public:
    // Every enabled renderer on an active object, in the order they were
    // enabled.
    static const std::vector<Renderer*>& allEnabled();

    // The box covered in the owner's local units.
    virtual Bounds localBounds() const = 0;
    // The world box around localBounds carried through the transform
    // (position, rotation and lossy scale).
    Bounds bounds() const;

    // Enabled, on an active object, and seen by an enabled camera. Worked
    // out when asked.
    bool isVisible() const;
    // The camera's culling mask holds the object's layer and the bounds
    // meet its view; whether either is enabled is not asked.
    bool IsSeenBy(const Camera& camera) const;

    // Draws what it shows into a camera's picture; nothing by default.
    virtual void Draw(DrawContext& /*context*/) const {}
    // The object's position and lossy scale, as drawing takes them.
    DrawFrame drawFrame() const;

    int sortingLayerID() const { return sortingLayerID_; }
    // An id that is not in the table puts the renderer on "Default".
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    // A name that is not in the table puts the renderer on "Default".
    void SetSortingLayerName(std::string_view name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
};

// Shows a sprite at its object's position, tinted by a colour and optionally
// mirrored about its pivot. Sprites are placed but not drawn.
class SpriteRenderer : public Renderer {
public:
    // Null when none is set, or once it is destroyed.
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The sprite's box, mirrored about the pivot by the flips; an empty box
    // at the origin without a sprite.
    Bounds localBounds() const override;

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

// What fills a mesh renderer: a component on the same object (a skeleton,
// say) that draws its shapes when a camera draws the renderer.
class MeshFiller {
public:
    virtual void FillMesh(DrawContext& context, const DrawFrame& frame) const = 0;

protected:
    ~MeshFiller() = default;
};

// Draws a mesh that something else fills: the first MeshFiller component on
// its object, which also sets the mesh's local box.
class MeshRenderer : public Renderer {
public:
    Bounds localBounds() const override { return localBounds_; }
    void SetLocalBounds(Bounds bounds) { localBounds_ = bounds; }

    void Draw(DrawContext& context) const override;

private:
    Bounds localBounds_;
};

}  // namespace engine
