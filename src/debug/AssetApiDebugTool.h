#pragma once

#include <string>

#include "platform/engine/Component.h"

// A control's way to put any text as the current user's record on the asset
// service, unchanged; no code calls it.
class AssetApiDebugTool : public engine::Component {
public:
    // Uploads the text through the asset-service client (with its whole
    // upload rule) and logs "Debug post sent" once that has ended.
    void POSTCall(std::string json);
};
