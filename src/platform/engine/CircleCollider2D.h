#pragma once

#include "platform/engine/Collider2D.h"

namespace engine {

// A circle around the offset. Under an uneven scale it takes the larger of
// the x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(detail::ShapeBuilder& shapes) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
