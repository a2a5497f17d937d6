#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

// What the world knows of the device it runs on. Defaults describe a phone:
// Android, not a development run, 1080 x 1920.
class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // A development run is the world running without its host.
    static bool isDevelopmentRun();
    static void SetDevelopmentRun(bool developmentRun);
    // A development run on the desktop, where the developer's keyboard and
    // window stand in for the phone.
    static bool isDesktopDevelopmentRun() { return isDevelopmentRun() && platform() == RuntimePlatform::Desktop; }

    // Folder for files kept between runs (preferences, caches).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Folder of the data the build ships (the avatar's skeleton data and
    // tables, read whole); "data" unless the world is told another.
    static const std::string& shippedDataPath();
    static void SetShippedDataPath(std::string path);

    // Whether the application is in the background; set with the pause
    // message (World::SetApplicationPaused).
    static bool isPaused();
    static void SetPaused(bool paused);

    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();
};

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    // Whether a point in screen pixels lies on the screen, where a finger
    // can come down.
    static bool Contains(Vector2 point);
};

}  // namespace engine
