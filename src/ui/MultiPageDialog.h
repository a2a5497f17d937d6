#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// A dialog of pages shown one at a time; a tap moves to the next page and
// stays on the last.
class MultiPageDialog : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    // The page shown.
    int currentDialog = 0;

    // Hides every page and shows page n (none when there is no such page),
    // all through their transitions.
    void ShowPage(int page);
    void DialogTapped();

    void Start() override;
};
