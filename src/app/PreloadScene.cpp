/*
 * At scene start asks the loading screen for the configured scene, if both exist.
 */
#include "app/PreloadScene.h"

#include "app/ContentLoadingScreen.h"

void PreloadScene::Start() {
    if (sceneAssetLabelOrGUID.empty()) return;
    if (ContentLoadingScreen* loader = ContentLoadingScreen::Instance()) {
        loader->LoadScene(sceneAssetLabelOrGUID, false, true);
    }
}
