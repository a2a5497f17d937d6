/*
 * Computes a graphic's drawn colour and drives its tint fades and rebuild marks from world frame
 * hooks. CrossFadeColor stores the end points of a fade in the graphic and Track lists it;
 * AdvanceFades then steps the listed graphics and drops those no longer fading. SetVerticesDirty
 * lists marked graphics in the same way for ClearMarks. The lists hold Refs, so destroyed graphics
 * read as null and are skipped.
 */
#include "platform/engine/ui/Graphic.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

namespace {
// Running fades, advanced once per frame by a frame hook that the first fade
// of a world registers; likewise the graphics marked for rebuilding, whose
// marks that frame's drawing clears.
struct Fades {
    int hook = 0;
    std::vector<Ref<Graphic>> running;
    int redrawHook = 0;
    std::vector<Ref<Graphic>> marked;
};

Fades& RunningFades() {
    static ResettableStatic<Fades> fades;
    return fades.Get();
}

void AdvanceFades() {
    auto& running = RunningFades().running;
    // Walks a copy, so that a change to the running list cannot upset the loop.
    auto now = running;
    for (auto& ref : now) {
        if (Graphic* g = ref.Get()) g->AdvanceFade();
    }
    std::erase_if(running, [](const Ref<Graphic>& ref) { return !ref || !ref->isFading(); });
}

void ClearMarks() {
    auto& marked = RunningFades().marked;
    for (auto& ref : marked) {
        if (Graphic* g = ref.Get()) g->ClearVerticesDirty();
    }
    marked.clear();
}

void Track(Graphic& graphic) {
    Fades& fades = RunningFades();
    if (fades.hook == 0) fades.hook = World::AddFrameHook(AdvanceFades);
    // A graphic listed twice would advance its fade twice per frame.
    for (const auto& ref : fades.running) {
        if (ref.Is(&graphic)) return;
    }
    fades.running.emplace_back(&graphic);
}
}  // namespace

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Enclosing(gameObject());
}

Color Graphic::drawnColor() const {
    Color c = color_ * tint_;
    // Alphas multiply: colour 1, tint 0.5 and groups 0.5 give 0.25.
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

void Graphic::SetVerticesDirty() {
    // The flag also keeps the graphic from being listed twice before ClearMarks runs.
    if (verticesDirty_) return;
    verticesDirty_ = true;
    Fades& fades = RunningFades();
    if (fades.redrawHook == 0) fades.redrawHook = World::AddFrameHook(ClearMarks);
    fades.marked.emplace_back(this);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color to = target;
    // Channels not asked for aim at their current tint, so interpolation leaves them alone.
    if (!useRGB) to = {tint_.r, tint_.g, tint_.b, target.a};
    if (!useAlpha) to.a = tint_.a;
    // Stops a running fade even when the tint already equals the new target.
    fading_ = false;
    if (to == tint_) return;
    if (duration <= 0 || !isActiveAndEnabled()) {
        tint_ = to;
        return;
    }
    fading_ = true;
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeUnscaled_ = ignoreTimeScale;
    Track(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is ignored, because useRGB is false.
    CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

bool Graphic::AdvanceFade() {
    if (!fading_) return false;
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // CrossFadeColor starts fades only with a duration above 0, so this never divides by zero.
    float t = fadeElapsed_ / fadeDuration_;
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1) {
        // The last step usually overshoots, for example 0.55 s of 0.5 s gives t = 1.1, so the
        // exact target is written.
        tint_ = fadeTo_;
        fading_ = false;
    }
    return fading_;
}

void Graphic::OnDisable() {
    // A fade does not outlive the element being shown; it ends where it was.
    fading_ = false;
}

}  // namespace engine
