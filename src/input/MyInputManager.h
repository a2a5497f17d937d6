#pragma once

#include "app/SceneType.h"
#include "app/Singleton.h"
#include "input/MyOnScreenStick.h"
#include "input/MyOnScreenStickTeleporter.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"

// The scene's owner of the on-screen controls: the stick, the teleporter that
// moves it under the finger, and the button that stands in for the teleporter
// while a new user has no avatar. Its children are the controls: they are
// switched off while a blocking popup is up or the closet is open. On the
// home island the stick is raised to clear the bottom bar.
class MyInputManager : public Singleton<MyInputManager> {
public:
    // Shown and hidden only through SetActiveWithTransition.
    engine::Ref<MyOnScreenStick> joystick;
    // Enabled while the user may walk.
    engine::Ref<MyOnScreenStickTeleporter> teleporter;
    // Enabled instead of the teleporter while a new user has no avatar.
    engine::Ref<engine::Button> pressToNeedAvatar;
    // The home island's bottom bar; the stick is raised by its height.
    engine::Ref<engine::RectTransform> homeIslandJoystickScootBottomReferenceAndroid;

    // Applied in the next late step, once per change of type.
    void SetSceneMode(SceneType type) { _newSceneType = type; }
    void SetNeedsAvatar(bool needs);
    // Places the stick and the teleporter's rest point for the requested
    // scene type: at the stick's height at creation, raised by the bar's
    // height on the home island.
    void JoystickOffsetRefresh();

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void PlaceAtOffset(engine::Transform& transform, float offset) const;

    SceneType _lastSceneType = SceneType::LoginScreen;
    SceneType _newSceneType = SceneType::LoginScreen;
    float _joystickYOriginal = 0;
    bool _lastActive = true;
};
