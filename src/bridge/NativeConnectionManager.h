#pragma once

#include "app/Singleton.h"

// The bridge that receives the host's messages. Its message handlers arrive
// with it; so far only the flag the content loader waits for.
class NativeConnectionManager : public Singleton<NativeConnectionManager> {
public:
    // True once "nativeInitialize" has been handled (or a debug test login
    // forced it); the content loader starts nothing before.
    bool nativeInitializeCalled = false;
};
