/*
 * Keeps the application's settings and the screen size in one shared record, read and changed
 * through static accessors. They all go through Env(), so a value set by one caller is what later
 * callers read. Setters only store: a pause, a new frame rate or a quit takes effect when other
 * code reads it.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Statics.h"

namespace engine {

namespace {
struct Environment {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool developmentRun = false;
    std::string dataPath = "data";
    std::string shippedDataPath = "data";
    int targetFrameRate = 60;
    bool quitRequested = false;
    bool paused = false;
    int width = 1080;
    int height = 1920;
};

Environment& Env() {
    static ResettableStatic<Environment> env;
    return env.Get();
}
}  // namespace

RuntimePlatform Application::platform() {
    return Env().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    Env().platform = platform;
}
bool Application::isDevelopmentRun() {
    return Env().developmentRun;
}
void Application::SetDevelopmentRun(bool developmentRun) {
    Env().developmentRun = developmentRun;
}
const std::string& Application::persistentDataPath() {
    // The reference is to the stored string itself, so a later SetPersistentDataPath changes what
    // its holder sees; copy it to keep the old path.
    return Env().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    Env().dataPath = std::move(path);
}
const std::string& Application::shippedDataPath() {
    return Env().shippedDataPath;
}
void Application::SetShippedDataPath(std::string path) {
    Env().shippedDataPath = std::move(path);
}
bool Application::isPaused() {
    return Env().paused;
}
void Application::SetPaused(bool paused) {
    Env().paused = paused;
}
int Application::targetFrameRate() {
    return Env().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    Env().targetFrameRate = framesPerSecond;
}
void Application::Quit() {
    // Only raises the flag and returns to the caller; no function here lowers it again.
    Env().quitRequested = true;
}
bool Application::isQuitRequested() {
    return Env().quitRequested;
}

int Screen::width() {
    return Env().width;
}
int Screen::height() {
    return Env().height;
}
bool Screen::Contains(Vector2 point) {
    // The far edges are outside: on a screen 1080 wide, x = 1079.5 is inside and x = 1080 is not.
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(width()) &&
           point.y < static_cast<float>(height());
}
void Screen::SetResolution(int width, int height) {
    Env().width = width;
    Env().height = height;
}

}  // namespace engine
