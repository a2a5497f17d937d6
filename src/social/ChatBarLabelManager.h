#pragma once

#include "app/Singleton.h"

// The chat bar's labels. So far only the end of a visit hides the land's.
class ChatBarLabelManager : public Singleton<ChatBarLabelManager> {
public:
    virtual void HideLandLabels() {}
};
