/*
 * Takes a content scene from request to running: it fetches the configuration, downloads the
 * scene's dependencies, switches to an empty scene and then loads the content scene. Requests made
 * before the content address is known wait in a pending list that SetValue releases. Completion
 * callbacks record success or queue a retry, and FixedUpdate carries out the queued retries once a
 * cooldown has passed. All retries draw on one shared count, and the callbacks hold an engine::Ref
 * so that they can tell when the loader is gone.
 */
#include "app/ContentLoadingScreen.h"

#include <algorithm>

#include "app/BuildManager.h"
#include "app/ContentCacheCleaner.h"
#include "app/LoadNextScene.h"
#include "app/RemoteConfigs.h"
#include "app/TransitionManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Exceptions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "ui/PopupManager.h"

namespace {

using Log = engine::Log;

// Without a configuration document (the release fallback) the bar steps
// at this pace.
constexpr float kDefaultLoadingBarInterval = 0.1f;
constexpr float kDefaultLoadingBarMaxValue = 0.9f;

// The configuration response as the error dialog's details show it.
std::string ResponseText(const ContentLoadingScreen::ConfigResponse& response) {
    std::string text = "StatusCode: " + std::to_string(response.StatusCode());
    if (response.ErrorText()) text += ", ErrorText: " + *response.ErrorText();
    if (response.RawContent() && !response.RawContent()->empty()) text += ", RawContent: " + *response.RawContent();
    return text;
}

bool Valid(const bundles::OperationHandle& operation) {
    // The null test comes first, so callers can pass the result of a failed lookup directly.
    return operation && operation->IsValid();
}

}  // namespace

std::set<std::string>& ContentLoadingScreen::_loadedDependencies() {
    // Kept outside the instance, so a later loader still knows which scenes were downloaded before
    // it existed.
    static engine::ResettableStatic<std::set<std::string>> loaded;
    return loaded.Get();
}

const std::set<std::string>& ContentLoadingScreen::LoadedDependencies() {
    return _loadedDependencies();
}

void ContentLoadingScreen::Awake() {
    SingletonPersistent<ContentLoadingScreen>::Awake();
    if (IsDuplicate()) return;
    _retriesLeft = retriesBeforeGivingUp;
    // On the desktop the content ships with the program: no configuration
    // is fetched and the address counts as known.
    if (engine::Application::platform() == engine::RuntimePlatform::Desktop) {
        // With both flags set, FixedUpdate skips the first fetch and LoadScene never puts a scene
        // on the pending list.
        _intializedRemoteUrl = true;
        _didFirstRemoteConfigRequest = true;
    }
}

void ContentLoadingScreen::Start() {
    if (IsDuplicate()) return;
    if (!simulate) {
        // The handler is registered with the store, not owned by this object, so it checks the
        // reference on each call and only logs once the loader is gone.
        engine::Ref<ContentLoadingScreen> self(this);
        bundles::ContentStore::SetExceptionHandler(
            [self](const bundles::OperationHandle& operation, std::exception_ptr exception) {
                if (ContentLoadingScreen* loader = self.Get()) {
                    loader->CustomExceptionHandler(operation, std::move(exception));
                } else {
                    bundles::ContentStore::LogException(operation, std::move(exception));
                }
            });
    }
    _progessBarValue = 0;
    // Must come before new versions are downloaded: a pass that found an old and a new version
    // side by side would delete both.
    ContentCacheCleaner::PreDownloadCacheClean();
}

void ContentLoadingScreen::OnApplicationFocus(bool focused) {
    // Coming back to the application restores the full retry count, so failures before the pause
    // do not use up later attempts.
    if (focused) _retriesLeft = retriesBeforeGivingUp;
}

void ContentLoadingScreen::FixedUpdate() {
    if (IsDuplicate()) return;
    if (!_didFirstRemoteConfigRequest) {
        BuildManager* build = BuildManager::Instance();
        const bool initialised = build != nullptr && build->nativeInitializeCalled;
        // The first-request flag is still false here, so the test repeats at each fixed step until
        // the host has initialised. A development run does not wait.
        if (!initialised && !engine::Application::isDevelopmentRun()) return;
        DoFetchConfigs();
        _didFirstRemoteConfigRequest = true;
    }
    // DoFetchConfigs restarts the cooldown, so when a fetch is retried here, the scene retries
    // below wait for a later step.
    if (_wantsFetchConfigsRetry && _retryCooldown <= 0) {
        Log::Warning("First fetch configs failed. Retrying... " + std::to_string(_retriesLeft) + " retries left.");
        _wantsFetchConfigsRetry = false;
        _retryCooldown = retryTime;
        DoFetchConfigs();
    }
    if (_retryCooldown <= 0) {
        // The list is swapped out first, so a failure queued while these loads start goes to the
        // emptied member and waits for a later step instead of changing the vector being walked.
        std::vector<std::string> retries;
        retries.swap(_wantsRetryLoadScenes);
        for (const std::string& contentId : retries) {
            Log::Warning("Loading scene " + contentId + " failed. Retrying.... " + std::to_string(_retriesLeft) +
                         " retries left.");
            _retryCooldown = retryTime;
            // The retry count is not reset here; resetting it would let a scene that keeps failing
            // be retried without end.
            LoadScene(contentId, false, false);
        }
    }
    _retryCooldown = std::max(0.0f, _retryCooldown - engine::Time::fixedDeltaTime());

    if (simulateError) {
        DoErrorDialog(errorMessage);
    } else if (simulate) {
        if (TransitionManager* transitions = TransitionManager::Instance()) transitions->LoadBar();
        ShowProgressBar();
    } else if (!_displayingError() && !_lastSceneLoaded.empty()) {
        if (Valid(StartOf(_lastSceneLoaded)) || Valid(DownloadOf(_lastSceneLoaded))) ShowProgressBar();
    }
    // Polled at each step, so a start that had to wait for another scene's start begins once that
    // one has ended.
    RefreshSceneLoad();
}

void ContentLoadingScreen::DoFetchConfigs() {
    // The cooldown runs from the moment of the request, not from its answer.
    _retryCooldown = retryTime;
    engine::Task<void> fetch = FetchConfigs(engine::Ref<ContentLoadingScreen>(this));
    (void)fetch;
}

// The reference is taken by value so that it lives in the coroutine's own frame across the wait,
// during which the loader can be destroyed.
engine::Task<void> ContentLoadingScreen::FetchConfigs(engine::Ref<ContentLoadingScreen> self) {
    engine::Task<ConfigResponse> request = RemoteConfigs::Instance().DoFetchConfigs();
    ConfigResponse response = co_await request;
    // The loader may have gone with the persistent objects meanwhile.
    if (ContentLoadingScreen* loader = self.Get()) loader->SetValue(response);
}

void ContentLoadingScreen::SetValue(const ConfigResponse& response) {
    const int status = response.StatusCode();
    // A document that could not be read comes back with its status and an
    // error text.
    const bool fetched = status == 200 && !response.ErrorText();
    // The queued downloads below restore the retries; the answer is judged
    // by the count it arrived with.
    const int retriesLeft = _retriesLeft;
    if (!fetched && retriesLeft == 0 && BuildManager::IsReleaseMode() && !engine::Application::isDevelopmentRun()) {
        BuildManager* build = BuildManager::Instance();
        RemoteConfigs::Instance().SetPath(RemoteConfigs::DefaultConfig::FallBackUrl(),
                                          build != nullptr ? build->versionNumber : std::string());
        // The flag has to be set before LoadPendingScenes; otherwise LoadScene would put each
        // scene straight back on the pending list.
        _intializedRemoteUrl = true;
        LoadPendingScenes();
    }
    if (fetched) {
        _intializedRemoteUrl = true;
        LoadPendingScenes();
    } else if (status == 408 || status == 503 || status == 504) {
        if (BuildManager::IsDebugMode() || retriesLeft <= 0) {
            DoErrorDialog("Error while doing FetchConfigs: " + ResponseText(response));
        } else {
            Log::Warning("Error while doing FetchConfigs: " + response.ErrorText().value_or(""));
            _wantsFetchConfigsRetry = true;
            --_retriesLeft;
        }
    } else if (!_intializedRemoteUrl) {
        // Nothing would ever try again: say so rather than leave the user
        // on the load bar.
        DoErrorDialog("Error while doing FetchConfigs: " + ResponseText(response));
    }
}

void ContentLoadingScreen::LoadPendingScenes() {
    std::vector<std::string> pending;
    // An id queued twice does no harm: the second LoadScene finds the first download running, or
    // the scene already loaded, and returns.
    pending.swap(_pendingLoadScenes);
    for (const std::string& contentId : pending) {
        if (!_loadedDependencies().contains(contentId)) LoadScene(contentId, false, true);
    }
}

void ContentLoadingScreen::LoadScene(std::string_view id, bool cancelOthers, bool resetRetries) {
    const std::string contentId(id);
    // The reset happens before the address test, so a request that only gets queued also restores
    // the retries.
    if (resetRetries) _retriesLeft = retriesBeforeGivingUp;
    if (!_intializedRemoteUrl) {
        _pendingLoadScenes.push_back(contentId);
        return;
    }
    // Set before the early returns below, so the progress bar follows the scene asked for last
    // even when its download is already running.
    _lastSceneLoaded = contentId;
    if (cancelOthers) {
        std::vector<std::string> others;
        for (const auto& [operation, scene] : _dependencyHandleToScene) {
            if (scene != contentId) others.push_back(scene);
        }
        // CancelDownload only logs, so the other downloads still complete and are recorded as
        // loaded. They do not start by themselves, because only the scene in
        // _sceneReadyForAutoStart does.
        for (const std::string& other : others) CancelDownload(other);
    }
    bundles::OperationHandle running = DownloadOf(contentId);
    // Only an unfinished download blocks a new one. After a failure the old handle is done, so a
    // retry passes this test and replaces it.
    if (Valid(running) && !running->IsDone()) return;
    if (_loadedDependencies().contains(contentId)) return;

    _progessBarValue = 0.5f;
    Log::Info("Downloading scene: " + contentId);
    bundles::OperationHandle operation = bundles::ContentStore::DownloadDependencies(contentId, false);
    // Both maps are filled before the callback is attached, because DependenciesLoadComplete
    // retries only operations it finds recorded.
    _dependencyHandleToScene[operation] = contentId;
    _sceneToDependencyHandle[contentId] = operation;
    engine::Ref<ContentLoadingScreen> self(this);
    operation->SetCompleted([self](const bundles::OperationHandle& done) {
        if (ContentLoadingScreen* loader = self.Get()) loader->DependenciesLoadComplete(done);
    });
}

void ContentLoadingScreen::CancelDownload(const std::string& contentId) {
    Log::Info("Cannot cancel the running download of " + contentId + "; it goes on");
}

void ContentLoadingScreen::DependenciesLoadComplete(const bundles::OperationHandle& operation) {
    const std::string contentId = operation->ContentId();
    if (operation->Status() == bundles::OperationStatus::Succeeded && !simulateDownloadFailure) {
        _loadedDependencies().insert(contentId);
        if (_sceneReadyForAutoStart == contentId) {
            Log::Info("Downloaded dependencies for " + contentId + ". Auto starting scene");
            StartScene(contentId);
        } else {
            Log::Info("Downloaded dependencies for " + contentId + ". Standing by for StartScene");
        }
    } else if (!_displayingError()) {
        Log::Error(engine::ExceptionMessage(operation->OperationException()));
        if (!BuildManager::IsDebugMode() && _retriesLeft > 0 && _dependencyHandleToScene.contains(operation)) {
            Log::Warning("Failure in DependenciesLoadComplete. Retrying... " + std::to_string(_retriesLeft) +
                         " tries left.");
            --_retriesLeft;
            _wantsRetryLoadScenes.push_back(contentId);
        } else {
            DoErrorDialog("Failed to download dependencies.");
        }
    }
    // Erased last, since the retry test above looks for this entry. The handle in
    // _sceneToDependencyHandle stays, so DownloadOf can return a finished operation.
    _dependencyHandleToScene.erase(operation);
}

// Works in two rounds for a scene not yet downloaded: the first notes it in
// _sceneReadyForAutoStart and begins the download, then DependenciesLoadComplete calls this method
// again and the scene goes ahead.
void ContentLoadingScreen::StartScene(const std::string& contentId) {
    if (_loadedDependencies().contains(contentId)) {
        LoadNextScene::goalScene() = contentId;
        Log::Info("Loading Empty scene with goalScene " + contentId);
        engine::SceneManager::LoadScene(scenes::kEmpty);
        // Recorded rather than started directly, because RefreshSceneLoad returns without doing
        // anything while another scene is starting; the request then waits here for FixedUpdate.
        _mustStartScene = contentId;
        RefreshSceneLoad();
    } else {
        _sceneReadyForAutoStart = contentId;
        LoadScene(contentId, true, true);
    }
}

void ContentLoadingScreen::RefreshSceneLoad() {
    if (!_mustStartScene || IsStartingScene()) return;
    // A copy, since SceneStartComplete resets _mustStartScene and the name is needed to the end of
    // this method.
    const std::string contentId = *_mustStartScene;
    Log::Info("Starting scene load for " + contentId);
    bundles::OperationHandle operation =
        bundles::ContentStore::LoadScene(contentId, engine::LoadSceneMode::Single, true, 100);
    _sceneToStartHandle[contentId] = operation;
    _startHandleToScene[operation] = contentId;
    engine::Ref<ContentLoadingScreen> self(this);
    operation->SetCompleted([self](const bundles::OperationHandle& done) {
        if (ContentLoadingScreen* loader = self.Get()) loader->SceneStartComplete(done);
    });
    _sceneReadyForAutoStart = contentId;
}

void ContentLoadingScreen::SceneStartComplete(const bundles::OperationHandle& operation) {
    const std::string contentId = operation->ContentId();
    _progessBarValue = 0;
    if (operation->Status() == bundles::OperationStatus::Succeeded && !simulateSceneStartFailure) {
        Log::Info("Successfully loaded scene.");
        Log::Info("Cleaning cache.");
        // Cleaning waits for a successful start, so a failed one leaves the remembered versions in
        // the cache.
        ContentCacheCleaner::PostDownloadCacheClean();
        if (_sceneReadyForAutoStart == contentId) _sceneReadyForAutoStart.reset();
    } else if (!_displayingError()) {
        if (!BuildManager::IsDebugMode() && _retriesLeft > 0 && _startHandleToScene.contains(operation)) {
            Log::Warning("Failure in SceneStartComplete. Retrying... " + std::to_string(_retriesLeft) + " tries left.");
            --_retriesLeft;
            _wantsRetryLoadScenes.push_back(contentId);
        } else {
            DoErrorDialog("Failed to start scene.");
        }
        Log::Warning("Failed to load scene.");
    }
    if (auto recorded = _startHandleToScene.find(operation); recorded != _startHandleToScene.end()) {
        // The request is cleared only if it still names the scene that ended. If B was requested
        // while A was starting, A's completion leaves B in place and a later RefreshSceneLoad
        // starts it.
        if (_mustStartScene == recorded->second) _mustStartScene.reset();
        _startHandleToScene.erase(recorded);
    }
}

void ContentLoadingScreen::CustomExceptionHandler(const bundles::OperationHandle& operation,
                                                  std::exception_ptr exception) {
    bundles::ContentStore::LogException(operation, exception);
    const std::string text = engine::ExceptionMessage(exception);
    // Only recorded downloads are retried, so an exception from a scene start or one without an
    // operation goes to the dialog. The test also guarantees a non-null handle for the ContentId
    // call below.
    const bool recordedDownload = operation && _dependencyHandleToScene.contains(operation);
    if (BuildManager::IsDebugMode() || _retriesLeft <= 0 || !recordedDownload) {
        DoErrorDialog(text);
    } else {
        Log::Warning("Exception handled in ContentLoadingScreen. Retrying: " + text);
        --_retriesLeft;
        _wantsRetryLoadScenes.push_back(operation->ContentId());
    }
}

bool ContentLoadingScreen::IsStartingScene() {
    // Ended and invalid starts are dropped while answering, so they do not hold back the next
    // scene.
    std::erase_if(_startHandleToScene, [](const auto& entry) { return !Valid(entry.first) || entry.first->IsDone(); });
    return !_startHandleToScene.empty();
}

bool ContentLoadingScreen::IsLoadingScene(const std::string& contentId) const {
    // A scene on the pending list has no handle yet and counts as not loading.
    bundles::OperationHandle operation = DownloadOf(contentId);
    return Valid(operation) && !operation->IsDone() && operation->Status() != bundles::OperationStatus::Failed;
}

bool ContentLoadingScreen::_displayingError() const {
    PopupManager* popups = PopupManager::Instance();
    // True for any generic dialog, whoever opened it; the failure paths use this to avoid stacking
    // a second one on top.
    return popups != nullptr && popups->curPopup == "generic_dialog";
}

void ContentLoadingScreen::DoErrorDialog(const std::string& details) {
    _progessBarValue = 0;
    if (PopupManager* popups = PopupManager::Instance()) {
        // The details reach the screen only in the Debug mode; otherwise the user sees the general
        // errorMessage. The log below gets the details in both cases, even without a popup
        // manager.
        if (BuildManager::IsDebugMode()) {
            popups->ShowGenericDialog("ERROR DETAILS (shown only in Debug mode)", details, "OK");
        } else {
            popups->ShowGenericDialog("", errorMessage, "OK");
        }
    }
    Log::Warning("Error in ContentLoadingScreen: " + details);
}

void ContentLoadingScreen::ShowProgressBar() {
    // If a widget is missing, the flag stays false and a later fixed step tries again; once set,
    // it keeps a second repeating timer from being added.
    if (_progressBarInitialized || !progressBar || !progressText) return;
    const auto& config = RemoteConfigs::Instance().Config();
    // Read once when the timer starts, so a configuration that arrives later does not change the
    // pace.
    const float interval = config ? config->LoadingBarInterval : kDefaultLoadingBarInterval;
    engine::Ref<ContentLoadingScreen> self(this);
    InvokeRepeating(
        [self] {
            if (ContentLoadingScreen* loader = self.Get()) loader->UpdateProgressBarValue();
        },
        1.0f, interval, "UpdateProgressBarValue");
    _progressBarInitialized = true;
    if (TransitionManager* transitions = TransitionManager::Instance()) transitions->InitProgressBar();
}

void ContentLoadingScreen::UpdateProgressBarValue() {
    // The bar shows elapsed time, not bytes received: from 0.5, a step of 0.015 gives 0.515, shown
    // as 51%. At 1 or above it falls back to the configured maximum, 0.9 by default, and climbs
    // again until the load ends.
    float value = _progessBarValue + engine::Random::Range(0.01f, 0.02f);
    if (value >= 1.0f) {
        const auto& config = RemoteConfigs::Instance().Config();
        value = config ? config->LoadingBarMaxValue : kDefaultLoadingBarMaxValue;
    }
    _progessBarValue = value;
    if (progressBar) progressBar->SetValue(value);
    if (progressText) progressText->SetText("LOADING..." + std::to_string(static_cast<int>(value * 100)) + "%");
}

bundles::OperationHandle ContentLoadingScreen::DownloadOf(const std::string& contentId) const {
    // Gives null for a scene never downloaded and may give a finished operation, so callers test
    // Valid and, where it matters, IsDone.
    auto found = _sceneToDependencyHandle.find(contentId);
    return found == _sceneToDependencyHandle.end() ? nullptr : found->second;
}

bundles::OperationHandle ContentLoadingScreen::StartOf(const std::string& contentId) const {
    // Entries are replaced but not removed when a start ends, so the handle returned may belong to
    // an earlier, finished start.
    auto found = _sceneToStartHandle.find(contentId);
    return found == _sceneToStartHandle.end() ? nullptr : found->second;
}
