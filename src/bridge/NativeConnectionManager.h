#pragma once

#include <string>

#include "app/Singleton.h"

// The bridge that receives the host's messages. Its message handlers arrive
// with it; so far the flag the content loader waits for and the photo label
// the scene router asks for.
class NativeConnectionManager : public Singleton<NativeConnectionManager> {
public:
    // True once "nativeInitialize" has been handled (or a debug test login
    // forced it); the content loader starts nothing before.
    bool nativeInitializeCalled = false;

    // "1" shows the home island's photo and name label. Until the home
    // island's interface exists the last value is held for it.
    void showPhotoNameLabel(const std::string& value) {
        _bufferedShowPhotoNameLabelValue = value == "1";
        _bufferedShowPhotoNameLabel = true;
    }

    bool _bufferedShowPhotoNameLabel = false;
    bool _bufferedShowPhotoNameLabelValue = false;
};
