/*
 * Decides at each fixed step whether to wait, start the goal scene or fall back to the default
 * one. The goal sits in a static, so it can be set before this component exists, while the note
 * that a start was tried belongs to the component.
 */
#include "app/LoadNextScene.h"

#include "app/ContentLoadingScreen.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Statics.h"

std::string& LoadNextScene::goalScene() {
    static engine::ResettableStatic<std::string> goal;
    return goal.Get();
}

void LoadNextScene::FixedUpdate() {
    ContentLoadingScreen* loader = ContentLoadingScreen::Instance();
    if (loader == nullptr && contentLoadingScreenTemplate) {
        engine::Log::Info("Had to instantiate ContentLoadingScreen?");
        engine::Instantiate(contentLoadingScreenTemplate);
        // Clearing the template limits this to one instantiation; the next step looks the loader
        // up afresh.
        contentLoadingScreenTemplate = nullptr;
        return;
    }
    const std::string& goal = goalScene();
    if (goal.empty()) {
        engine::Log::Error("No goalScene was set.");
        engine::SceneManager::LoadScene(defaultScene);
        return;
    }
    if (loader != nullptr && (loader->IsStartingScene() || loader->IsLoadingScene(goal))) return;
    if (!_triedStartingScene && loader != nullptr) {
        engine::Log::Info("Trying to start scene " + goal);
        loader->StartScene(goal);
        _triedStartingScene = true;
        return;
    }
    // Reached once a start was tried and nothing is running any more, or when there is neither a
    // loader nor a template to make one.
    engine::Log::Info("Had to give up on starting scene.");
    engine::SceneManager::LoadScene(defaultScene);
}
