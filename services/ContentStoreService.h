#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "services/LocalServices.h"

namespace localservices {

// One bundle of a content scene as the store serves it; its hash is the
// digest of its bytes.
struct ContentBundle {
    std::string id;
    std::string bytes;
};

// The remote content store held in memory. GET
// /content-store/<badge>/entry_by_path/content/?path=<path> answers, for a
// content id, the scene's manifest as JSON and, for "bundles/<id>/<hash>",
// the bundle's bytes; any badge is taken. Routes run on server threads, so
// all state sits behind one lock.
class ContentStoreService {
public:
    ContentStoreService() = default;
    // Releases every hanging request.
    ~ContentStoreService();
    ContentStoreService(const ContentStoreService&) = delete;
    ContentStoreService& operator=(const ContentStoreService&) = delete;

    // The handlers refer to this object, which must outlive any server that
    // serves them.
    std::vector<Route> Routes();

    // The address configuration documents give for the store, from the
    // server's address ("http://127.0.0.1:<port>"): "<server>/content-store/".
    static std::string BaseAddress(std::string_view server);

    // Adds (or replaces) a content scene: the scene builder it names and its
    // bundles, each then served at "bundles/<id>/<hash>", the manifest
    // giving each bundle's hash (bundles::BundleEntry::HashOf) and size.
    void AddContentScene(const std::string& contentId, const std::string& sceneBuilder,
                         const std::vector<ContentBundle>& bundles);

    // Serves the body as given for the path, in place of what the scenes
    // added (an unreadable manifest, a damaged bundle).
    void SetRawEntry(const std::string& path, std::string body, std::string mediaType = "application/json");

    // The next `times` requests for the path (a content id, or
    // "bundles/<id>/<hash>") answer the status with an empty body; a
    // negative count: every request until cleared; 0 clears it.
    void FailWith(const std::string& path, int status, int times = -1);
    // Requests for the path hang for the delay (meant to be longer than the
    // client's time-out) before they are answered as usual; a hang ends
    // early on Stop.
    void Hang(const std::string& path, std::chrono::milliseconds delay);
    // Forgets the failure and the hang set for the path.
    void Clear(const std::string& path);

    // Requests received for the path so far, failed and hanging ones too.
    int RequestCount(const std::string& path) const;

    // Releases every hanging request and answers later ones at once. Call it
    // before stopping a server that may hold a hanging request.
    void Stop();

private:
    void GetEntry(const httplib::Request& req, httplib::Response& res);

    struct Entry {
        std::string body;
        std::string mediaType;
    };
    struct Failure {
        int status = 0;
        int times = -1;
    };

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopped_ = false;
    std::map<std::string, Entry> entries_;  // by path
    std::map<std::string, Failure> failures_;
    std::map<std::string, std::chrono::milliseconds> hangs_;
    std::map<std::string, int> requests_;
};

}  // namespace localservices
