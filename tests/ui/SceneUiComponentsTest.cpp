#include <gtest/gtest.h>

#include "avatar/InventoryPanel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "ui/PellmoorGUIManager.h"
#include "ui/SceneLoaderCameraSet.h"

namespace {

using engine::GameObject;
using SceneUiComponentsTest = testsupport::EngineTest;

TEST_F(SceneUiComponentsTest, CanvasGetsMainCameraWhenCreated) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();

    GameObject& holder = GameObject::Create("UI");
    holder.SetActive(false);
    auto& canvas = holder.AddComponent<engine::Canvas>();
    holder.AddComponent<SceneLoaderCameraSet>().canvas = &canvas;
    ASSERT_EQ(canvas.worldCamera(), nullptr);
    holder.SetActive(true);
    EXPECT_EQ(canvas.worldCamera(), &camera);
}

TEST_F(SceneUiComponentsTest, GuiManagerEnablesNeverEnabledClosetOnce) {
    struct Case {
        const char* name;
        bool enabledBefore;
    };
    for (const Case& c : {Case{"never enabled", false}, Case{"enabled before", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& closet = GameObject::Create("Closet");
        if (!c.enabledBefore) closet.SetActive(false);
        auto& panel = closet.AddComponent<InventoryPanel>();
        closet.SetActive(false);
        EXPECT_EQ(panel.everEnabledBefore, c.enabledBefore);

        GameObject& holder = GameObject::Create("PellmoorGUI");
        holder.SetActive(false);
        holder.AddComponent<PellmoorGUIManager>().inventoryPanel = &panel;
        holder.SetActive(true);
        // Enabled once, the closet set itself up and hid again; one set up
        // before is left hidden.
        EXPECT_TRUE(panel.everEnabledBefore);
        EXPECT_FALSE(closet.activeSelf());

        engine::Destroy(&holder);
        engine::Destroy(&closet);
        RunFrames(1);
    }
}

}  // namespace
