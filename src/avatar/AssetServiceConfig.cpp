/*
 * Joins the outfit and the inventory into one JSON text and splits that text again, leaving each
 * half's form and checks to its own type. Reading is all or nothing: one unreadable half gives up
 * the whole record.
 */
#include "avatar/AssetServiceConfig.h"

#include "platform/json/Value.h"

std::string AssetServiceConfig::ToJson() const {
    return std::string("{\"_AvatarConfig\":") + (_AvatarConfig ? _AvatarConfig->ToJson() : "null") +
           ",\"_InventoryConfig\":" + (_InventoryConfig ? _InventoryConfig->ToJson() : "null") + "}";
}

std::optional<AssetServiceConfig> AssetServiceConfig::FromJson(std::string_view text) {
    const json::Value document = json::Value::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    AssetServiceConfig record;
    if (auto found = document.find("_AvatarConfig"); found != document.end()) {
        // dump() turns the member back into text for the outfit's own reader; a null member
        // becomes the text null, which reads as none and not as an error.
        json::Result<std::optional<AvatarConfig>> outfit = AvatarConfig::FromJson(found->dump());
        if (!outfit) return std::nullopt;
        record._AvatarConfig = std::move(*outfit);
    }
    if (auto found = document.find("_InventoryConfig"); found != document.end()) {
        json::Result<std::optional<InventoryConfig>> inventory = InventoryConfig::FromJson(found->dump());
        if (!inventory) return std::nullopt;
        record._InventoryConfig = std::move(*inventory);
    }
    return record;
}
