/*
 * Downloads content manifests and their bundles into a disk cache and loads the scenes those
 * manifests name. DownloadDependencies and LoadScene each return an Operation handle, and every
 * way an operation ends goes through Finish, which records the result, reports a failure, runs the
 * completion and then releases the handle if asked. A scene load reads the manifest that an
 * earlier download left on disk, so the download has to come first. Operations share one Settings
 * object, including the set of bundle folders already verified, which lets a load skip hashing
 * them again.
 */
#include "platform/bundles/ContentStore.h"

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "platform/bundles/ContentManifest.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Exceptions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Task.h"
#include "platform/engine/World.h"
#include "platform/http/Client.h"
#include "platform/json/Value.h"

namespace bundles {

namespace {

namespace fs = std::filesystem;

struct Settings {
    // Empty means that Finish falls back to LogException.
    ContentStore::ExceptionHandler exceptionHandler;
    // Asked by RemoteUrl, once for each download or repair; unset counts the same as an empty
    // address.
    std::function<std::string()> remoteUrl;
    std::chrono::milliseconds timeout{30000};
    // The cache folders of the bundles whose bytes matched their hash in
    // this run.
    std::set<std::string> checked;
};

// Built at the first call. Code that resumes after a co_await calls this again instead of holding
// a reference across the wait.
Settings& Current() {
    static engine::ResettableStatic<Settings> settings;
    return *settings;
}

fs::path CacheRoot() {
    return fs::path(engine::Application::persistentDataPath()) / "ContentCache";
}

// Manifests stay outside the cache folders, so the cache holds bundle
// folders only.
fs::path ManifestPath(const std::string& contentId) {
    // FetchContent writes and LoadScene reads through this one function, so both agree on the
    // escaped file name.
    return fs::path(engine::Application::persistentDataPath()) / "ContentCatalog" /
           (http::Url::Escape(contentId) + ".json");
}

const char* KindName(OperationKind kind) {
    return kind == OperationKind::Download ? "download" : "scene load";
}

// Keeps an exception of a caller's callback from leaving Finish, where it would skip the steps
// that follow, such as the completion or the automatic release. The second handler covers thrown
// values that don't derive from std::exception.
template <typename F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        engine::Log::Exception(std::string(what) + ": " + error.what());
    } catch (...) {
        engine::Log::Exception(std::string(what) + ": unknown exception");
    }
}

// One request of a download; fails on a transport failure (time-outs
// included) and on any status but 200. Arguments by value: they live in the
// coroutine's frame.
engine::Task<std::string> Fetch(std::string remoteUrl, std::string path, std::string what) {
    http::Request request;
    // The address ends in "?path=", so the path is escaped as a query value. Bundle "a" with hash
    // "b" asks for the path "bundles/a/b".
    request.url = http::Url(remoteUrl + http::Url::Escape(path));
    // Read when the request is built: a later SetTimeout affects the requests after this one.
    request.timeout = Current().timeout;
    // A named local lives in the coroutine's frame, so the task outlasts the wait for its
    // response.
    engine::Task<http::Response> sending = http::Client::SendAsync(std::move(request));
    http::Response response = co_await sending;
    // Status 0 stands for no HTTP answer at all; the reason is then in the response's error text.
    if (response.status == 0) {
        throw ContentStoreException("Couldn't download " + what + " from the content store: " + response.error);
    }
    if (response.status != 200) {
        throw ContentStoreException("The content store answered HTTP " + std::to_string(response.status) + " for " +
                                    what);
    }
    // The body is a member, not a local of its own, so without the explicit move the whole bundle
    // would be copied.
    co_return std::move(response.body);
}

// The hash is part of the path, so a changed bundle gets a new folder instead of overwriting the
// old one, and contents that list the same id and hash share one copy.
fs::path BundleFolder(const BundleEntry& bundle) {
    return CacheRoot() / bundle.id / bundle.hash;
}

std::string BundleName(const BundleEntry& bundle, const std::string& contentId) {
    return "bundle " + bundle.id + "/" + bundle.hash + " of content " + contentId;
}

// By size alone: reading every bundle at each download would cost as much as
// fetching it. The bytes are checked when a scene is loaded from them.
bool IsCached(const fs::path& data, std::int64_t size) {
    // With an error code a missing file is an ordinary "no" instead of an exception. The code has
    // to be tested too: on failure file_size returns the largest unsigned value, which becomes -1
    // after the cast.
    std::error_code ec;
    const auto found = fs::file_size(data, ec);
    return !ec && static_cast<std::int64_t>(found) == size;
}

// Turns a failed write into an exception, so the steps after it don't run; a bundle that can't be
// stored thus keeps its manifest out of the catalog.
void Store(const fs::path& path, const std::string& content, const std::string& what) {
    if (!engine::AtomicFile::Write(path.string(), content)) {
        throw ContentStoreException("Couldn't write " + what + " to " + path.string());
    }
}

void StoreRecord(const BundleEntry& bundle, const std::string& what) {
    const json::Value info{{"id", bundle.id}, {"hash", bundle.hash}, {"size", bundle.size}};
    Store(BundleFolder(bundle) / "__info", info.dump(), "the record of the " + what);
}

// A cached bundle is used again: its record comes back if it went.
void KeepRecord(const BundleEntry& bundle, const std::string& what) {
    std::error_code ec;
    // An error while looking counts as "not there", and the record is written again.
    if (!fs::exists(BundleFolder(bundle) / "__info", ec)) StoreRecord(bundle, what);
}

// Size and digest are both checked on the bytes in memory, before anything reaches the cache.
engine::Task<void> FetchBundle(std::string remoteUrl, BundleEntry bundle, std::string contentId) {
    const std::string what = BundleName(bundle, contentId);
    const std::string data = co_await Fetch(remoteUrl, "bundles/" + bundle.id + "/" + bundle.hash, what);
    // The cheap test comes first and gives a truncated answer a clearer message than a differing
    // digest would.
    if (static_cast<std::int64_t>(data.size()) != bundle.size) {
        throw ContentStoreException("The " + what + " has " + std::to_string(data.size()) +
                                    " bytes; its manifest says " + std::to_string(bundle.size));
    }
    const std::string digest = BundleEntry::HashOf(data);
    if (digest != bundle.hash) {
        throw ContentStoreException("The " + what + " does not match its hash: its SHA-256 digest is " + digest);
    }
    // Data goes before the record. IsCached looks at "__data" alone and KeepRecord restores a
    // missing "__info", so stopping between the two writes still leaves a usable bundle.
    Store(BundleFolder(bundle) / "__data", data, "the " + what);
    StoreRecord(bundle, what);
    // These bytes were hashed a moment ago, so a scene load in the same run needn't read them
    // back.
    Current().checked.insert(BundleFolder(bundle).string());
}

// Callers keep the result for their whole run, so one download doesn't mix two addresses if the
// source changes its answer meanwhile.
std::string RemoteUrl() {
    const std::string remoteUrl = Current().remoteUrl ? Current().remoteUrl() : std::string();
    if (remoteUrl.empty()) throw ContentStoreException("No content address is set");
    return remoteUrl;
}

engine::Task<void> FetchContent(std::string contentId) {
    if (contentId.empty()) throw ContentStoreException("The content id is empty");
    const std::string remoteUrl = RemoteUrl();

    const std::string manifestText = co_await Fetch(remoteUrl, contentId, "the manifest of content " + contentId);
    // Parsed before any bundle is fetched; the text itself is kept and stored below as it was
    // received.
    json::Result<ContentManifest> manifest = ContentManifest::Parse(manifestText);
    if (!manifest) {
        throw ContentStoreException("The manifest of content " + contentId + " couldn't be read: " + manifest.error());
    }
    // Bundles are fetched one after another and the first failure ends the loop, but those already
    // stored stay. If the third of five fails, the next download finds the first two by size and
    // goes on with the third.
    for (const BundleEntry& bundle : manifest->bundles) {
        if (IsCached(BundleFolder(bundle) / "__data", bundle.size)) {
            KeepRecord(bundle, BundleName(bundle, contentId));
            continue;
        }
        co_await FetchBundle(remoteUrl, bundle, contentId);
    }
    // Written last: a manifest in the catalog means its bundles were cached.
    Store(ManifestPath(contentId), manifestText, "the manifest of content " + contentId);
}

// The bundles of the manifest whose cached bytes differ from their hash,
// each checked once a run; those found are deleted from the cache.
std::vector<BundleEntry> DeleteDifferingBundles(const ContentManifest& manifest, const std::string& contentId) {
    std::vector<BundleEntry> differing;
    for (const BundleEntry& bundle : manifest.bundles) {
        const fs::path folder = BundleFolder(bundle);
        // The folder path contains the hash, so a mark for one version of a bundle doesn't cover
        // another.
        if (Current().checked.contains(folder.string())) continue;
        const std::string what = BundleName(bundle, contentId);
        // Empty when the file couldn't be read; that is handled like differing bytes.
        const std::optional<std::string> data = engine::AtomicFile::Read((folder / "__data").string());
        if (data && BundleEntry::HashOf(*data) == bundle.hash) {
            Current().checked.insert(folder.string());
            KeepRecord(bundle, what);
            continue;
        }
        engine::Log::Warning("The cached " + what + " is missing or does not match its hash; it is fetched again");
        std::error_code ec;
        // Deleting matters beyond this load: a damaged file of the right size would pass IsCached,
        // so if the fetch fails, a later download would keep it. The error codes are dropped
        // because a file already gone is no failure here.
        fs::remove(folder / "__data", ec);
        fs::remove(folder / "__info", ec);
        differing.push_back(bundle);
    }
    return differing;
}

engine::Task<void> FetchBundles(std::vector<BundleEntry> bundles, std::string contentId) {
    // The address is needed only for a repair, so content whose cache is intact loads without one.
    const std::string remoteUrl = RemoteUrl();
    for (const BundleEntry& bundle : bundles) co_await FetchBundle(remoteUrl, bundle, contentId);
}

}  // namespace

void Operation::SetCompleted(std::function<void(const std::shared_ptr<Operation>&)> callback) {
    if (!done_) {
        // Before the end there is one slot: a second call replaces the first callback, and null
        // clears it.
        completed_ = std::move(callback);
        return;
    }
    if (!valid_ || !callback) return;
    // The captured shared pointer keeps the operation alive in the queue. Validity is tested again
    // when the callback is due, since Release may have been called in between.
    engine::World::PostToMainThread([self = shared_from_this(), callback = std::move(callback)] {
        if (self->valid_) callback(self);
    });
}

// Leaves the done flag, status and exception readable. Clearing the callback also frees what it
// captured, which may be a handle to this very operation.
void Operation::Release() {
    valid_ = false;
    completed_ = nullptr;
}

OperationHandle ContentStore::DownloadDependencies(const std::string& contentId, bool autoReleaseHandle) {
    // The constructor is private, so std::make_shared can't reach it; this class can, as a friend.
    OperationHandle operation(new Operation(contentId, OperationKind::Download));
    operation->autoRelease_ = autoReleaseHandle;
    // Started from the main-thread queue, so that even a failure found at
    // once ends the operation after the caller has set its completion.
    engine::World::PostToMainThread([operation] {
        engine::Task<void> work = FetchContent(operation->ContentId());
        // The continuation holds the handle, so the work reaches Finish even if the caller drops
        // its own. A null error means success.
        work.ContinueWith([operation](engine::Task<void> done) { Finish(operation, done.Error()); });
    });
    return operation;
}

OperationHandle ContentStore::LoadScene(const std::string& contentId, engine::LoadSceneMode mode,
                                        bool /*activateOnLoad*/, int /*priority*/) {
    OperationHandle operation(new Operation(contentId, OperationKind::SceneLoad));
    const std::optional<std::string> text = engine::AtomicFile::Read(ManifestPath(contentId).string());
    if (contentId.empty() || !text) {
        FailLater(operation,
                  std::make_exception_ptr(ContentStoreException("Content " + contentId + " has not been downloaded")));
        return operation;
    }
    json::Result<ContentManifest> manifest = ContentManifest::Parse(*text);
    if (!manifest) {
        FailLater(operation, std::make_exception_ptr(ContentStoreException("The manifest of content " + contentId +
                                                                           " couldn't be read: " + manifest.error())));
        return operation;
    }
    const std::string scene = manifest->scene;
    // Tested before the bundles, so an unknown scene fails without reading and hashing them.
    if (!engine::SceneManager::IsRegistered(scene)) {
        FailLater(operation,
                  std::make_exception_ptr(ContentStoreException("Content " + contentId + " names the scene \"" + scene +
                                                                "\", which is not registered")));
        return operation;
    }
    std::vector<BundleEntry> differing;
    // Writing back a missing record can throw; caught here, it fails the operation instead of
    // reaching the caller of LoadScene.
    try {
        differing = DeleteDifferingBundles(*manifest, contentId);
    } catch (const std::exception&) {
        FailLater(operation, std::current_exception());
        return operation;
    }
    if (differing.empty()) {
        StartSceneLoad(operation, scene, mode);
        return operation;
    }
    engine::Task<void> fetching = FetchBundles(std::move(differing), contentId);
    // Scene and mode are captured by value because this function has returned by the time a fetch
    // ends. After a failed fetch the manifest stays in the catalog, so another LoadScene tries the
    // missing bundles again.
    fetching.ContinueWith([operation, scene, mode](engine::Task<void> done) {
        if (std::exception_ptr error = done.Error()) {
            Finish(operation, error);
        } else {
            StartSceneLoad(operation, scene, mode);
        }
    });
    return operation;
}

void ContentStore::SetExceptionHandler(ExceptionHandler handler) {
    Current().exceptionHandler = std::move(handler);
}

void ContentStore::LogException(const OperationHandle& operation, std::exception_ptr exception) {
    // The function is public, so it may be called without an operation; the line then names
    // neither kind nor content.
    if (!operation) {
        engine::Log::Error("Content store operation failed: " + engine::ExceptionMessage(exception));
        return;
    }
    engine::Log::Error(std::string("Content store ") + KindName(operation->Kind()) + " of " + operation->ContentId() +
                       " failed: " + engine::ExceptionMessage(exception));
}

void ContentStore::SetRemoteUrlSource(std::function<std::string()> source) {
    Current().remoteUrl = std::move(source);
}

std::vector<std::string> ContentStore::GetAllCachePaths() {
    return {CacheRoot().string()};
}

void ContentStore::SetTimeout(std::chrono::milliseconds timeout) {
    Current().timeout = timeout;
}

void ContentStore::Finish(const OperationHandle& operation, std::exception_ptr exception) {
    // The result is recorded before any callback runs, so handler and completion both see a
    // finished operation. The handler is told of a failure even if the operation was released; the
    // completion is not run then.
    operation->done_ = true;
    operation->status_ = exception ? OperationStatus::Failed : OperationStatus::Succeeded;
    operation->exception_ = exception;
    if (exception) {
        // A copy: the handler may replace itself.
        ExceptionHandler handler = Current().exceptionHandler;
        Guarded("Content store exception handler", [&] {
            if (handler) {
                handler(operation, exception);
            } else {
                LogException(operation, exception);
            }
        });
    }
    // Taken out of the operation before the call, so the captures are freed when this function
    // ends. The explicit null is needed because a moved-from std::function has an unspecified
    // value.
    auto completed = std::move(operation->completed_);
    operation->completed_ = nullptr;
    // Validity is read after the handler ran, so a handler that releases the operation also drops
    // its completion.
    if (operation->valid_ && completed) Guarded("Content store completion", [&] { completed(operation); });
    if (operation->autoRelease_) operation->Release();
}

void ContentStore::StartSceneLoad(const OperationHandle& operation, const std::string& scene,
                                  engine::LoadSceneMode mode) {
    // The listener needs its own id to remove itself, but the id is known only once it has been
    // added. The shared integer bridges that: the lambda copies the pointer, and the id is filled
    // in afterwards.
    auto listener = std::make_shared<int>(-1);
    *listener = engine::SceneManager::AddSceneLoadedListener(
        [operation, scene, listener](engine::Scene& loaded, engine::LoadSceneMode) {
            // Listeners hear of other scenes too, so the name is compared.
            if (loaded.name() != scene || operation->IsDone()) return;
            engine::SceneManager::RemoveSceneLoadedListener(*listener);
            Finish(operation, nullptr);
        });
    // Asked for after the listener is in place, so the load can't be missed.
    engine::SceneManager::LoadScene(scene, mode);
}

void ContentStore::FailLater(const OperationHandle& operation, std::exception_ptr exception) {
    engine::World::PostToMainThread([operation, exception] { Finish(operation, exception); });
}

}  // namespace bundles
