#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class GiveBoxOnStart;
class MultiPageDialog;

// Prepares a character's dialog that ends in a gift, each time it is
// switched on: an item the user owns already skips to the dialog's last page
// and switches the gift off; with a label, it shows how much of the item's
// set the user has collected, the gift counting as collected.
class NPCDialogItemCheck : public engine::Component {
public:
    engine::Ref<MultiPageDialog> multiPageDialog;
    engine::Ref<GiveBoxOnStart> giveBoxOnStart;
    // Optional: receives "COLLECTED <n> OF <total>".
    engine::Ref<engine::Text> collectedText;
    // The set's ids, the gift's own among them; needed with collectedText.
    std::vector<std::string> allItemIds;

    void OnEnable() override;
};
