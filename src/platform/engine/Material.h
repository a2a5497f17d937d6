#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"

namespace engine {

// The settings a surface is drawn with: named colour properties (such as
// "_GradientColor"), set by the scene or in code and read back. Nothing is
// drawn, so the properties are only kept.
class Material : public Asset {
public:
    // Whether a colour of that name has been set.
    bool HasProperty(std::string_view name) const;
    // Sets the colour of that name, adding the property when it is new.
    void SetColor(std::string_view name, Color color);
    // Transparent black for a property that has not been set.
    Color GetColor(std::string_view name) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
