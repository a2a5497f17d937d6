#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Graphic;

// A two-colour gradient laid over the graphic of its object, from color1 to
// color2. A colour that changes (by Color's equality), and the effect being
// switched on or off, marks the graphic for redrawing (SetVerticesDirty); an
// object without a graphic has nothing to mark.
class UIGradient : public Component {
public:
    Color color1() const { return color1_; }
    void SetColor1(Color color);
    Color color2() const { return color2_; }
    void SetColor2(Color color);

    // The first graphic of the object; null without one.
    Graphic* graphic() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkGraphic();

    Color color1_ = Color::White();
    Color color2_ = Color::White();
};

}  // namespace engine
