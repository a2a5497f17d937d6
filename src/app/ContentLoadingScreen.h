#pragma once

#include <string>
#include <string_view>

#include "app/SingletonPersistent.h"

// The remote content loader: downloads and starts content scenes. Its members
// arrive with it; so far only those its callers use.
class ContentLoadingScreen : public SingletonPersistent<ContentLoadingScreen> {
public:
    // Requests the download of a scene's bundles.
    virtual void LoadScene(std::string_view /*contentId*/, bool /*cancelOthers*/, bool /*resetRetries*/) {}
};
