/*
 * Asks for the home island's download at the start, then moves there at the first fixed step after
 * the login flag is set.
 */
#include "app/LoginScreenLoadManager.h"

#include "app/ContentLoadingScreen.h"
#include "app/SceneLoadManager.h"

void LoginScreenLoadManager::Start() {
    // Until the remote configuration is known the loader queues the request.
    ContentLoadingScreen* loader = ContentLoadingScreen::Instance();
    SceneLoadManager* router = SceneLoadManager::Instance();
    if (loader != nullptr && router != nullptr) {
        loader->LoadScene(router->homeIslandScenePath, false, true);
    }
}

void LoginScreenLoadManager::FixedUpdate() {
    if (!_goToHomeIsland) return;
    // Cleared before the move, so one login asks for it once.
    _goToHomeIsland = false;
    if (SceneLoadManager* router = SceneLoadManager::Instance()) router->GoToHomeIsland();
}
