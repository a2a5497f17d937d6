// The world, run headless against the wall clock: starts the engine, loads the
// start scene and runs frames for a while, printing the log as it goes.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "scenes/Scenes.h"

namespace {

void Usage() {
    std::cout << "usage: world [--seconds N] [--data DIR]\n"
                 "  --seconds N  how long to run, in seconds (default 3)\n"
                 "  --data DIR   the folder for preferences and caches (default ./world-data)\n";
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    std::string data = "world-data";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::strtod(argv[++i], nullptr);
        } else if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }

    engine::World::Reset();
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);

    engine::Log::Info("World starting");
    engine::SceneManager::AddSceneLoadedListener([](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Log::Info("Scene loaded: " + scene.name() + " (" + std::to_string(scene.GetRootGameObjects().size()) +
                          " root objects)");
    });
    scenes::RegisterBuildScenes();
    engine::SceneManager::LoadScene(scenes::kLoginScreen);

    engine::World::RunRealTime(seconds);

    engine::World::SendApplicationQuit();
    engine::Log::Info("World stopping after " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::World::Reset();
    return 0;
}
