#include "ui/SpriteFadeTransition.h"

#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"

void SpriteFadeTransition::Start() {
    Refresh();
}

void SpriteFadeTransition::Refresh() {
    _sprites.clear();
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        _sprites.emplace_back(sprite);
    }
}

void SpriteFadeTransition::ApplyTransition(float value) {
    for (const auto& ref : _sprites) {
        engine::SpriteRenderer* sprite = ref.Get();
        if (sprite == nullptr) continue;
        // Inactive ones too, so that a part shown later does not take touches
        // while the rest is still fading.
        for (engine::Collider2D* collider : sprite->gameObject().GetComponentsInChildren<engine::Collider2D>(true)) {
            collider->SetEnabled(value >= 1);
        }
        engine::Color color = sprite->color();
        color.a = value;
        sprite->SetColor(color);
    }
}
