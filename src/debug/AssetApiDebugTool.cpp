/*
 * Starts an upload of whatever text it is given without awaiting it in the caller; a small
 * coroutine waits and then logs.
 */
#include "debug/AssetApiDebugTool.h"

#include <utility>

#include "avatar/AssetApi.h"
#include "platform/engine/Log.h"
#include "platform/engine/Task.h"

namespace {

// Takes the text by value, so the coroutine does not depend on the caller's string.
engine::Task<void> Post(AssetApi* client, std::string json) {
    engine::Task<void> upload = client->SetItems(std::move(json));
    co_await upload;
    engine::Log::Info("Debug post sent");
}

}  // namespace

void AssetApiDebugTool::POSTCall(std::string json) {
    AssetApi* client = AssetApi::Instance();
    if (client == nullptr) {
        engine::Log::Error("Debug post: no asset service client");
        return;
    }
    engine::Task<void> post = Post(client, std::move(json));
    (void)post;
}
