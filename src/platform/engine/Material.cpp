/*
 * Stores colours in a map keyed by name; its transparent comparator lets lookups take a
 * string_view, so a string is built only when SetColor adds a name.
 */
#include "platform/engine/Material.h"

namespace engine {

bool Material::HasProperty(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}

void Material::SetColor(std::string_view name, Color color) {
    const auto found = colors_.find(name);
    if (found != colors_.end()) {
        found->second = color;
    } else {
        colors_.emplace(std::string(name), color);
    }
}

Color Material::GetColor(std::string_view name) const {
    const auto found = colors_.find(name);
    return found != colors_.end() ? found->second : Color::Clear();
}

}  // namespace engine
