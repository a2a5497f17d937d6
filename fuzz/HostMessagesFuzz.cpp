// Feeds arbitrary texts to every message the host may send, on one running
// world: the first byte of an input picks the receiver and message, the rest
// is the text argument. The world is set up once, in the start scene, and
// kept across inputs, so a message may act on what earlier ones left.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/ApiBaseUrlManager.h"
#include "bridge/HostReceivers.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/host/HostMessages.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kFrame = 1 / 60.f;

std::filesystem::path& DataFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
}

// Nothing may leave the machine, whatever address a message carries: every
// host points at a port that refuses at once, and every other request goes
// through a proxy on that port, so each one fails fast.
void CutOffTheNetwork() {
    constexpr const char* kRefusing = "http://127.0.0.1:1";
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"}) {
        setenv(name, kRefusing, 1);
    }
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    ApiBaseUrlManager::ProdBaseUrl() = kRefusing;
    ApiBaseUrlManager::DevBaseUrl() = kRefusing;
    ApiBaseUrlManager::LocalBaseUrlStr() = kRefusing;
}

void SetUpWorld() {
    engine::Log::SetConsoleOutput(false);
    engine::World::Reset();
    CutOffTheNetwork();

    DataFolder() = std::filesystem::temp_directory_path() / ("world-fuzz-" + std::to_string(::getpid()));
    RemoveDataFolder();
    std::filesystem::create_directories(DataFolder());
    engine::Application::SetPersistentDataPath(DataFolder().string());
    std::atexit(RemoveDataFolder);

    scenes::RegisterBuildScenes();
    engine::SceneManager::LoadScene(scenes::kLoginScreen);
    for (int i = 0; i < 5; ++i) engine::World::Step(kFrame);
}

}  // namespace

// The world's HTTP workers still run when the fuzzer exits, so the TLS
// library's per-thread state is never freed; that is the library's, not a leak
// of the world. (Resetting the world at exit is no way out: by then the
// statics made after set-up are already destroyed.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libcrypto.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool setUp = (SetUpWorld(), true);
    if (size == 0) return 0;

    const auto& messages = hostreceivers::kAllMessages;
    const hostreceivers::Address& message = messages[data[0] % messages.size()];
    std::string argument(reinterpret_cast<const char*>(data + 1), size - 1);
    host::SendMessageToWorld(std::string(message.object), std::string(message.message), std::move(argument));
    engine::World::Step(kFrame);
    engine::World::Step(kFrame);
    return 0;
}
