#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Scene.h"

namespace bundles {

enum class OperationStatus { None, Succeeded, Failed };
enum class OperationKind { Download, SceneLoad };

// Why a store operation failed: the content store could not be reached or
// answered otherwise than 200, a manifest could not be read, a bundle could
// not be written, or a scene could not be loaded.
class ContentStoreException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One download or scene load of the content store. Read and used on the
// main thread only; the store ends it there, inside a frame.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    const std::string& ContentId() const { return contentId_; }
    OperationKind Kind() const { return kind_; }
    // False once released.
    bool IsValid() const { return valid_; }
    bool IsDone() const { return done_; }
    OperationStatus Status() const { return status_; }
    // The failure of a failed operation; null otherwise.
    std::exception_ptr OperationException() const { return exception_; }

    // The callback runs once, on the main thread, when the operation ends
    // (succeeded or failed). Set after the end, it runs later from the
    // main-thread queue, never inside this call.
    void SetCompleted(std::function<void(const std::shared_ptr<Operation>&)> callback);
    // Invalid afterwards; a completion not yet run is dropped. The work
    // itself (a download under way) still runs to its end.
    void Release();

private:
    friend class ContentStore;

    Operation(std::string contentId, OperationKind kind) : contentId_(std::move(contentId)), kind_(kind) {}

    std::string contentId_;
    OperationKind kind_;
    bool valid_ = true;
    bool done_ = false;
    bool autoRelease_ = false;
    OperationStatus status_ = OperationStatus::None;
    std::exception_ptr exception_;
    std::function<void(const std::shared_ptr<Operation>&)> completed_;
};

using OperationHandle = std::shared_ptr<Operation>;

// The remote content store client and the local bundle cache.
//
// A content id names a scene. Its manifest (see ContentManifest) comes from
// RemoteUrl + the content id, each of its bundles from RemoteUrl +
// "bundles/<id>/<hash>", and each bundle is kept at
// <cache>/<id>/<hash>/__data with a record of it in "__info" beside it. A
// bundle's hash is the SHA-256 digest of its bytes. A bundle already in the
// cache (at the manifest's size) is not fetched again, and a record that went
// missing is written again. Manifests are kept outside the cache folders,
// which hold bundles only.
class ContentStore {
public:
    // Fetches the manifest of the content id and every bundle it lists that
    // is not cached yet. A bundle whose size or digest differs from the
    // manifest's fails the download. With autoReleaseHandle the operation is
    // released once its completion has run.
    static OperationHandle DownloadDependencies(const std::string& contentId, bool autoReleaseHandle = false);

    // Loads the scene builder the downloaded manifest names; the operation
    // succeeds once the engine has loaded the scene, at the end of a frame,
    // after the scene's objects were awoken and before their Start.
    // Each cached bundle of the scene is checked against its hash once a
    // run, before its first load; one that differs is deleted and fetched
    // again first, and the load fails if that fetch does.
    // A content id without a downloaded manifest or whose builder is not
    // registered fails. Every scene is activated when loaded and loads are
    // run in the order asked, so activateOnLoad and priority change nothing.
    static OperationHandle LoadScene(const std::string& contentId,
                                     engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                                     bool activateOnLoad = true, int priority = 100);

    // Called on the main thread for every failure of a store operation,
    // before the operation's completion. Without one, LogException.
    using ExceptionHandler = std::function<void(const OperationHandle& operation, std::exception_ptr exception)>;
    static void SetExceptionHandler(ExceptionHandler handler);
    // The store's own error log line for a failed operation.
    static void LogException(const OperationHandle& operation, std::exception_ptr exception);

    // The content address, ending in "?path=", asked at each download.
    static void SetRemoteUrlSource(std::function<std::string()> source);

    // The folders of the bundle cache.
    static std::vector<std::string> GetAllCachePaths();

    // For each request of a download (30 s unless set).
    static void SetTimeout(std::chrono::milliseconds timeout);

private:
    static void Finish(const OperationHandle& operation, std::exception_ptr exception);
    static void FailLater(const OperationHandle& operation, std::exception_ptr exception);
    static void StartSceneLoad(const OperationHandle& operation, const std::string& scene, engine::LoadSceneMode mode);
};

}  // namespace bundles
