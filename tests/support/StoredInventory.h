#pragma once

#include <optional>
#include <string>
#include <vector>

#include "avatar/InventoryConfig.h"
#include "platform/engine/Preferences.h"

namespace testsupport {

// The ids the stored inventory holds in the category, repeats kept; none
// when nothing readable is stored.
inline std::vector<std::string> StoredItems(const std::string& category) {
    json::Result<std::optional<InventoryConfig>> read =
        InventoryConfig::FromJson(engine::Preferences::GetString(InventoryConfig::kPreferenceKey, "null"));
    if (!read.ok() || !read->has_value()) return {};
    const InventoryConfig::ItemList* items = (*read)->Find(category);
    return items != nullptr ? *items : std::vector<std::string>{};
}

}  // namespace testsupport
