#include "services/ContentStoreService.h"

#include <utility>

#include "platform/bundles/ContentManifest.h"

namespace localservices {

ContentStoreService::~ContentStoreService() {
    Stop();
}

std::vector<Route> ContentStoreService::Routes() {
    return {{"GET", "/content-store/([^/]+)/entry_by_path/content/",
             [this](const httplib::Request& req, httplib::Response& res) { GetEntry(req, res); }}};
}

std::string ContentStoreService::BaseAddress(std::string_view server) {
    return std::string(server) + "/content-store/";
}

void ContentStoreService::AddContentScene(const std::string& contentId, const std::string& sceneBuilder,
                                          const std::vector<ContentBundle>& bundles) {
    bundles::ContentManifest manifest;
    manifest.scene = sceneBuilder;
    std::lock_guard lock(mutex_);
    for (const ContentBundle& bundle : bundles) {
        const std::string hash = bundles::BundleEntry::HashOf(bundle.bytes);
        manifest.bundles.push_back({bundle.id, hash, static_cast<std::int64_t>(bundle.bytes.size())});
        entries_["bundles/" + bundle.id + "/" + hash] = {bundle.bytes, "application/octet-stream"};
    }
    entries_[contentId] = {manifest.ToJson(), "application/json"};
}

void ContentStoreService::SetRawEntry(const std::string& path, std::string body, std::string mediaType) {
    std::lock_guard lock(mutex_);
    entries_[path] = {std::move(body), std::move(mediaType)};
}

void ContentStoreService::FailWith(const std::string& path, int status, int times) {
    std::lock_guard lock(mutex_);
    if (times == 0) {
        failures_.erase(path);
    } else {
        failures_[path] = {status, times};
    }
}

void ContentStoreService::Hang(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    hangs_[path] = delay;
}

void ContentStoreService::Clear(const std::string& path) {
    std::lock_guard lock(mutex_);
    failures_.erase(path);
    hangs_.erase(path);
}

int ContentStoreService::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = requests_.find(path);
    return found != requests_.end() ? found->second : 0;
}

void ContentStoreService::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    released_.notify_all();
}

void ContentStoreService::GetEntry(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    if (!req.has_param("path")) {
        res.status = 400;
        res.set_content("Missing path", "text/plain");
        return;
    }
    const std::string path = req.get_param_value("path");
    ++requests_[path];
    if (auto hang = hangs_.find(path); hang != hangs_.end()) {
        const std::chrono::milliseconds delay = hang->second;
        released_.wait_for(lock, delay, [this] { return stopped_; });
    }
    if (auto failure = failures_.find(path); failure != failures_.end()) {
        res.status = failure->second.status;
        if (failure->second.times > 0 && --failure->second.times == 0) failures_.erase(failure);
        return;
    }
    auto entry = entries_.find(path);
    if (entry == entries_.end()) {
        res.status = 404;
        res.set_content("No entry " + path, "text/plain");
        return;
    }
    res.status = 200;
    res.set_content(entry->second.body, entry->second.mediaType);
}

}  // namespace localservices
