#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// Where a finger stands in the frame its touch is read in.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen as the device reports it for the current frame.
struct Touch {
    int fingerId = 0;
    // Screen pixels from the bottom-left.
    Vector2 position{};
    // Movement since the last frame.
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

// The keys the world reads in development runs.
// The keys the development paths read.
enum class KeyCode { P, Space, W, A, S, D, UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift };
inline constexpr int kKeyCount = static_cast<int>(KeyCode::LeftShift) + 1;

// What the device reports this frame: its touch list, the mouse and the
// keys. Refreshed at the start of every frame, before the fixed steps and
// the updates, from what the device side below was told since the last
// frame. A finger is listed from the frame it comes down (began) to the
// frame it ends or is cancelled; it is gone the frame after.
class Input {
public:
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // The index-th touch of the list.
    static const Touch& GetTouch(int index);

    // Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels from the bottom-left, as a point at depth 0.
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

// The device side of the input: tests and the executable play the user's
// fingers, mouse and keys through it. Each call takes effect at the start of
// the next frame. A finger that comes down and lifts between two frames is
// still listed as began in one frame and ended in the next.
class InputDevice {
public:
    static void FingerDown(int fingerId, Vector2 screenPoint);
    static void FingerMove(int fingerId, Vector2 screenPoint);
    static void FingerUp(int fingerId);
    static void FingerCancel(int fingerId);
    // The finger leaves the list without an end, as a device sometimes does.
    static void FingerVanish(int fingerId);

    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 screenPoint);
    static void SetKey(KeyCode key, bool down);
};

}  // namespace engine
