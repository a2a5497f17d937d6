/*
 * Runs a closet tab that sets a text colour, kept as a settings entry of the outfit under the
 * tab's category, instead of offering items. Enabling or clicking the tab leads to SetColorChosen,
 * which reads the entry, tints the label, writes the entry back and has the avatar renderer show
 * the outfit again. A click also marks the tab as active, clears the panel's cells and opens the
 * colours.
 */
#include "avatar/TextCategorySelector.h"

#include <optional>

#include "avatar/AvatarConfig.h"
#include "avatar/InventoryColorPicker.h"
#include "avatar/InventoryPanel.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"
#include "player/Player_Controller_Mobile.h"

namespace {

// A tab without the sprite or without an image keeps the face it has.
void ShowOnOwnImage(engine::Component& tab, const engine::Ref<engine::Sprite>& sprite) {
    engine::Sprite* face = sprite.Get();
    if (face == nullptr) return;
    if (auto* image = tab.gameObject().GetComponent<engine::Image>()) image->SetSprite(face);
}

}  // namespace

void TextCategorySelector::SetColor(engine::Color value) {
    if (!(value == _color)) _color = value;
}

void TextCategorySelector::Awake() {
    ShowOnOwnImage(*this, inactiveSprite);
}

void TextCategorySelector::OnEnable() {
    InitializeColorChosen();
}

void TextCategorySelector::InitializeColorChosen() {
    if (const Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get()) {
        if (engine::Text* label = colorName.Get()) label->SetText(own->thisPlayer.user.name.value_or(""));
    }
    SetColorChosen();
}

void TextCategorySelector::SetColorChosen() {
    AvatarConfig* outfit = InventoryPanel::GetAvatarConfig();
    if (outfit == nullptr) return;
    json::Value& settings = outfit->playerSettingsDictionary;
    // Writing by text key below needs an object, so a value of another kind is replaced, losing
    // what it held.
    if (!settings.is_object()) settings = json::Value::object();

    // A missing setting is opaque white ("#FFFFFFFF" once written below).
    engine::Color stored = engine::Color::White();
    if (const auto entry = settings.find(category); entry != settings.end()) {
        // Text that is no colour reads as fully transparent, as the name
        // label takes it.
        const std::optional<engine::Color32> parsed =
            entry->is_string() ? engine::ParseHtmlColor(entry->get<std::string>()) : std::nullopt;
        stored = parsed ? parsed->ToColor() : engine::Color::Clear();
    }

    SetColor(stored);
    if (engine::Text* label = colorName.Get()) label->SetColor(_color);
    // Written even when nothing was chosen, so showing the tab is enough to create the entry. The
    // form is always eight digits: "#FF0000" becomes "#FF0000FF".
    settings[category] = "#" + engine::ToHtmlStringRGBA(_color);
    if (Spine_Player_Controller* renderer = InventoryPanel::GetSpinePlayerController()) {
        renderer->SetAvatarConfig(std::nullopt, false, true);
    }
}

void TextCategorySelector::SetActiveSprite() {
    ShowOnOwnImage(*this, activeSprite);
}

void TextCategorySelector::OnChooseOtherCategory() {
    ShowOnOwnImage(*this, inactiveSprite);
}

void TextCategorySelector::RefreshInventory() {
    InventoryPanel* panel = inventoryPanel.Get();
    if (panel == nullptr) return;
    panel->DestroyCells();
    panel->setActivePickOneMessage(false);
    panel->setActiveTwitterDropMessage(false);
    // A tab with a colour slot leaves the picker as it is.
    if (colorSlotsIndex < 0) {
        if (InventoryColorPicker* picker = panel->colorPicker.Get()) picker->HideUI();
    }
}

void TextCategorySelector::OnClicked() {
    InventoryPanel* panel = inventoryPanel.Get();
    if (panel == nullptr) {
        engine::Log::Warning(gameObject().name() + ": a closet text tab without its panel");
        return;
    }
    SetActiveSprite();
    panel->OnTextCategorySelected(*this);
    RefreshInventory();
    // Brings _color up to date before ShowColors is handed this tab.
    SetColorChosen();
    panel->ShowColors(*this);
}
