#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/Statics.h"
#include "platform/engine/WorldState.h"

namespace engine {

namespace {

enum class FingerCallKind { Down, Move, Up, Cancel, Vanish };

struct FingerCall {
    FingerCallKind kind = FingerCallKind::Down;
    Vector2 point{};
    long order = 0;  // when it was made, so that new fingers are listed in the order they came down
};

// A button or key: what the frame sees, and the changes the device made
// since. One change is shown per frame, so a press and a release between
// two frames are still seen as a down in one frame and an up in the next.
struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;
    bool heldAsQueued = false;
    std::deque<bool> pending;

    void Set(bool on) {
        if (on == heldAsQueued) return;
        heldAsQueued = on;
        pending.push_back(on);
    }

    void Refresh() {
        down = up = false;
        if (pending.empty()) return;
        held = pending.front();
        pending.pop_front();
        down = held;
        up = !held;
    }
};

constexpr int kMouseButtons = 3;

struct InputState {
    std::vector<Touch> touches;
    // Per finger, the device calls not yet shown, oldest first. They are kept
    // well formed: a down only for a finger that is up, the rest only for
    // one that is down.
    std::map<int, std::deque<FingerCall>> pending;
    long nextOrder = 0;

    std::array<Switch, kMouseButtons> mouse;
    Vector2 mousePosition{};
    Vector2 mousePositionAsQueued{};
    std::array<Switch, kKeyCount> keys;
};

InputState& Device() {
    static ResettableStatic<InputState> state;
    return state.Get();
}

bool Finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Whether the finger is down once every queued call has been shown.
bool DownAsQueued(const InputState& s, int fingerId) {
    if (auto it = s.pending.find(fingerId); it != s.pending.end() && !it->second.empty()) {
        FingerCallKind last = it->second.back().kind;
        return last == FingerCallKind::Down || last == FingerCallKind::Move;
    }
    return std::any_of(s.touches.begin(), s.touches.end(),
                       [&](const Touch& t) { return t.fingerId == fingerId && !Finished(t.phase); });
}

void Queue(int fingerId, FingerCallKind kind, Vector2 point = {}) {
    InputState& s = Device();
    bool down = DownAsQueued(s, fingerId);
    if ((kind == FingerCallKind::Down) == down) return;  // a device cannot do that; dropped
    s.pending[fingerId].push_back({kind, point, s.nextOrder++});
}

Switch* MouseButton(int button) {
    if (button < 0 || button >= kMouseButtons) return nullptr;
    return &Device().mouse[static_cast<std::size_t>(button)];
}

Switch& Key(KeyCode key) {
    return Device().keys[static_cast<std::size_t>(key)];
}

}  // namespace

namespace detail {

void RefreshInput() {
    InputState& s = Device();
    std::vector<Touch> next;
    next.reserve(s.touches.size());
    for (Touch touch : s.touches) {
        // An ended or cancelled finger was shown for its last frame.
        if (Finished(touch.phase)) continue;
        std::deque<FingerCall>& calls = s.pending[touch.fingerId];
        Vector2 from = touch.position;
        while (!calls.empty() && calls.front().kind == FingerCallKind::Move) {
            touch.position = calls.front().point;
            calls.pop_front();
        }
        touch.deltaPosition = touch.position - from;
        touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        if (!calls.empty()) {
            FingerCallKind kind = calls.front().kind;
            calls.pop_front();
            if (kind == FingerCallKind::Vanish) continue;
            touch.phase = kind == FingerCallKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        next.push_back(touch);
    }

    std::vector<std::pair<long, int>> arriving;
    for (auto& [fingerId, calls] : s.pending) {
        if (calls.empty() || calls.front().kind != FingerCallKind::Down) continue;
        // A structured binding cannot be captured on every compiler we build with.
        const int id = fingerId;
        bool listed = std::any_of(next.begin(), next.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!listed) arriving.emplace_back(calls.front().order, id);
    }
    std::sort(arriving.begin(), arriving.end());
    for (auto [order, fingerId] : arriving) {
        std::deque<FingerCall>& calls = s.pending[fingerId];
        next.push_back({fingerId, calls.front().point, {}, TouchPhase::Began});
        calls.pop_front();
    }
    std::erase_if(s.pending, [](const auto& entry) { return entry.second.empty(); });
    s.touches = std::move(next);

    for (Switch& button : s.mouse) button.Refresh();
    s.mousePosition = s.mousePositionAsQueued;
    for (Switch& key : s.keys) key.Refresh();
}

}  // namespace detail

const std::vector<Touch>& Input::touches() {
    return Device().touches;
}

const Touch& Input::GetTouch(int index) {
    const std::vector<Touch>& list = Device().touches;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is not in the touch list");
    }
    return list[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    const Switch* b = MouseButton(button);
    return b != nullptr && b->held;
}

bool Input::GetMouseButtonDown(int button) {
    const Switch* b = MouseButton(button);
    return b != nullptr && b->down;
}

bool Input::GetMouseButtonUp(int button) {
    const Switch* b = MouseButton(button);
    return b != nullptr && b->up;
}

Vector3 Input::mousePosition() {
    return Device().mousePosition;
}

bool Input::GetKey(KeyCode key) {
    return Key(key).held;
}

bool Input::GetKeyDown(KeyCode key) {
    return Key(key).down;
}

bool Input::GetKeyUp(KeyCode key) {
    return Key(key).up;
}

void InputDevice::FingerDown(int fingerId, Vector2 screenPoint) {
    Queue(fingerId, FingerCallKind::Down, screenPoint);
}

void InputDevice::FingerMove(int fingerId, Vector2 screenPoint) {
    Queue(fingerId, FingerCallKind::Move, screenPoint);
}

void InputDevice::FingerUp(int fingerId) {
    Queue(fingerId, FingerCallKind::Up);
}

void InputDevice::FingerCancel(int fingerId) {
    Queue(fingerId, FingerCallKind::Cancel);
}

void InputDevice::FingerVanish(int fingerId) {
    Queue(fingerId, FingerCallKind::Vanish);
}

void InputDevice::SetMouseButton(int button, bool down) {
    if (Switch* b = MouseButton(button)) b->Set(down);
}

void InputDevice::SetMousePosition(Vector2 screenPoint) {
    Device().mousePositionAsQueued = screenPoint;
}

void InputDevice::SetKey(KeyCode key, bool down) {
    Key(key).Set(down);
}

}  // namespace engine
