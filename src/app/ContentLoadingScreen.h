#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/SingletonPersistent.h"
#include "platform/bundles/ContentStore.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "rest/base/ZDExternalConfigApi.h"
#include "rest/core/ApiResponse.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace testsupport {
struct ContentLoadingScreenAccess;
}  // namespace testsupport

// The remote content loader: downloads content scenes by content id, starts
// a downloaded scene through the bridge scene "Empty", shows the load bar's
// progress, retries failures as the build mode allows and shows the one
// error dialog of content loading. It also starts the first fetch of the
// remote configuration once the host has initialised the world, since the
// content address comes from it; download requests made before wait.
class ContentLoadingScreen : public SingletonPersistent<ContentLoadingScreen> {
public:
    using ConfigResponse = Com::Nortaq::ZDClient::Client::ApiResponse<Com::Nortaq::ZDClient::Api::ExternalConfigs>;

    // Scene data.
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Slider> progressBar;
    std::string errorMessage = "A problem occurred.\nPlease try again!";
    int retriesBeforeGivingUp = 3;
    float retryTime = 10;
    // Test switches.
    bool simulate = false;
    bool simulateError = false;
    bool simulateDownloadFailure = false;
    bool simulateSceneStartFailure = false;

    // Requests the download of a scene's bundles.
    virtual void LoadScene(std::string_view contentId, bool cancelOthers, bool resetRetries);
    // Starts a scene, downloading it first when needed.
    void StartScene(const std::string& contentId);
    // A download of the scene is running.
    bool IsLoadingScene(const std::string& contentId) const;
    // Some scene load is running; drops the finished ones.
    bool IsStartingScene();
    // The scene being started, or none.
    const std::optional<std::string>& GetStartingScene() const { return _sceneReadyForAutoStart; }
    // The generic dialog is up.
    bool _displayingError() const;
    void DoErrorDialog(const std::string& details);

    // The configuration step.
    void DoFetchConfigs();
    void SetValue(const ConfigResponse& response);
    void LoadPendingScenes();

    void ShowProgressBar();
    void UpdateProgressBarValue();
    void RefreshSceneLoad();
    void CancelDownload(const std::string& contentId);

    // Completion handlers and the store's exception hook.
    void DependenciesLoadComplete(const bundles::OperationHandle& operation);
    void SceneStartComplete(const bundles::OperationHandle& operation);
    void CustomExceptionHandler(const bundles::OperationHandle& operation, std::exception_ptr exception);

    // The scenes downloaded during this run.
    static const std::set<std::string>& LoadedDependencies();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focused) override;

private:
    friend struct testsupport::ContentLoadingScreenAccess;

    // Scenes downloaded during this run; kept when the loader is made anew
    // after logout.
    static std::set<std::string>& _loadedDependencies();
    static engine::Task<void> FetchConfigs(engine::Ref<ContentLoadingScreen> self);
    bundles::OperationHandle DownloadOf(const std::string& contentId) const;
    bundles::OperationHandle StartOf(const std::string& contentId) const;

    std::map<bundles::OperationHandle, std::string> _dependencyHandleToScene;
    std::map<std::string, bundles::OperationHandle> _sceneToDependencyHandle;
    std::string _lastSceneLoaded;
    std::optional<std::string> _sceneReadyForAutoStart;
    std::map<std::string, bundles::OperationHandle> _sceneToStartHandle;
    std::map<bundles::OperationHandle, std::string> _startHandleToScene;
    std::vector<std::string> _pendingLoadScenes;
    bool _intializedRemoteUrl = false;
    float _retryCooldown = 0;
    bool _wantsFetchConfigsRetry = false;
    std::vector<std::string> _wantsRetryLoadScenes;
    std::optional<std::string> _mustStartScene;
    int _retriesLeft = 0;
    bool _progressBarInitialized = false;
    float _progessBarValue = 0;
    bool _didFirstRemoteConfigRequest = false;
};
