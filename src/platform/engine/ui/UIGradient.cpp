#include "platform/engine/ui/UIGradient.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

Graphic* UIGradient::graphic() const {
    return gameObject().GetComponent<Graphic>();
}

void UIGradient::MarkGraphic() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void UIGradient::SetColor1(Color color) {
    if (color == color1_) return;
    color1_ = color;
    MarkGraphic();
}

void UIGradient::SetColor2(Color color) {
    if (color == color2_) return;
    color2_ = color;
    MarkGraphic();
}

void UIGradient::OnEnable() {
    MarkGraphic();
}

void UIGradient::OnDisable() {
    MarkGraphic();
}

}  // namespace engine
