#pragma once

#include "platform/engine/Collider2D.h"

namespace engine {

// An upright rectangle (turning with its object) around the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(detail::ShapeBuilder& shapes) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
