/*
 * Removes stale bundle versions by comparing two listings of the cache. The pre-download pass
 * stores what it found in a static map, and the post-download pass looks up in that map which
 * version of a now doubled bundle is the old one. The pre-download pass therefore has to run
 * first; with an empty map the later pass deletes only unfinished writes. Grouping works purely on
 * file paths, taking the bundle id and hash from folder names.
 */
#include "app/ContentCacheCleaner.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/bundles/ContentStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace {

namespace fs = std::filesystem;
using Log = engine::Log;

// The cache as the last pre-download pass saw it, for the bundles it found
// in exactly one version.
ContentCacheCleaner::BundleFiles& PreDownloadFiles() {
    static engine::ResettableStatic<ContentCacheCleaner::BundleFiles> _preDownloadFiles;
    return *_preDownloadFiles;
}

// "/__data" and "/__info" have the same length.
constexpr std::size_t kFileNameLength = 7;

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because a text shorter than the ending would make the subtraction
    // wrap around and substr throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Empty parts are kept, so "/a/b" has three.
std::vector<std::string_view> Split(std::string_view text) {
    // The parts are views into the caller's text and must not outlive it. A text without a slash
    // gives one part, the text itself.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        if (slash == std::string_view::npos) break;
        parts.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The store writes on the main thread, one whole file per call, so no write
// is under way while a pass runs: every temporary file is a leftover.
void DeleteUnfinishedWrites(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!EndsWith(file, engine::AtomicFile::kTempSuffix)) continue;
        Log::Info("Found unfinished write " + file + ". Deleting it");
        std::error_code ec;
        fs::remove(file, ec);
    }
}

void DeleteFiles(const ContentCacheCleaner::BundleFilesInfo& files) {
    // Deletions are not checked: a file that stays is found again next time.
    std::error_code ec;
    // Only the files go; the emptied hash folder stays. It does not count as a version later,
    // because the listing takes regular files only.
    fs::remove(files.dataFileName, ec);
    if (files.infoFileName) fs::remove(*files.infoFileName, ec);
}

}  // namespace

const std::optional<std::string>& ContentCacheCleaner::BundleFilesInfo::bundleHash() const {
    ComputeAssetIdAndBundleHash();
    return _bundleHash;
}

const std::optional<std::string>& ContentCacheCleaner::BundleFilesInfo::bundleId() const {
    ComputeAssetIdAndBundleHash();
    return _bundleId;
}

void ContentCacheCleaner::BundleFilesInfo::ComputeAssetIdAndBundleHash() const {
    if (_computed) return;
    // The result is computed once and kept, even when the path is too short, so dataFileName must
    // be set before the first call of bundleHash or bundleId.
    _computed = true;
    const std::vector<std::string_view> parts = Split(dataFileName);
    // Counted from the end, so the depth of the cache folder does not matter:
    // "/cache/hall/ab12/__data" splits into "", "cache", "hall", "ab12" and "__data", which gives
    // the hash "ab12" and the id "hall".
    if (parts.size() > 2) {
        _bundleHash = std::string(parts[parts.size() - 2]);
        _bundleId = std::string(parts[parts.size() - 3]);
    }
}

void ContentCacheCleaner::PreDownloadCacheClean() {
    const std::vector<std::string> cached = GetAllFilesInCache();
    BundleFiles& remembered = PreDownloadFiles();
    remembered = GetBundleFilesByBundleId(cached);
    Log::Info("Doing pre-download cache clean.");
    DeleteUnfinishedWrites(cached);
    // Ids are collected here and erased after the loop, since erasing the entry being visited
    // would invalidate the loop's iterator. With hall in versions h1 and h2 and park in h1, both
    // hall versions are deleted and only park stays remembered.
    std::vector<std::string> collisions;
    for (const auto& [id, versions] : remembered) {
        if (versions.size() < 2) continue;
        Log::Info("Found bundle collision for bundle ID " + id + ". Deleting all versions");
        for (const BundleFilesInfo& files : versions) DeleteFiles(files);
        collisions.push_back(id);
    }
    for (const std::string& id : collisions) remembered.erase(id);
}

void ContentCacheCleaner::PostDownloadCacheClean() {
    const std::vector<std::string> cached = GetAllFilesInCache();
    DeleteUnfinishedWrites(cached);
    const BundleFiles current = GetBundleFilesByBundleId(cached);
    const BundleFiles& remembered = PreDownloadFiles();
    bool deleted = false;
    for (const auto& [id, versions] : current) {
        // A single version means that no newer one arrived beside it, so there is nothing to
        // replace.
        if (versions.size() < 2) continue;
        auto old = remembered.find(id);
        // An id that was not remembered gives no hint which of its versions is old, so all of them
        // stay until the next pre-download pass.
        if (old == remembered.end()) continue;
        // If hall was remembered as h1 and the cache now holds h1 and h2, h1 is deleted and h2
        // stays.
        for (const BundleFilesInfo& files : old->second) {
            Log::Info("Found outdated bundle of hash " + files.bundleHash().value_or("") + " for bundle ID " + id +
                      ". Deleting files");
            DeleteFiles(files);
            deleted = true;
        }
    }
    // The remembered state now has to hold the new versions.
    if (deleted) PreDownloadCacheClean();
}

ContentCacheCleaner::BundleFiles ContentCacheCleaner::GetBundleFilesByBundleId() {
    return GetBundleFilesByBundleId(GetAllFilesInCache());
}

ContentCacheCleaner::BundleFiles ContentCacheCleaner::GetBundleFilesByBundleId(const std::vector<std::string>& files) {
    // Both kinds are keyed by their hash folder.
    std::vector<std::pair<std::string, const std::string*>> dataFiles;
    // The pointers refer to strings in the caller's list, which outlives both tables; the paths
    // are copied only into the final result.
    std::map<std::string, const std::string*> infoFiles;
    for (const std::string& file : files) {
        if (EndsWith(file, "/__data")) {
            dataFiles.emplace_back(file.substr(0, file.size() - kFileNameLength), &file);
        } else if (EndsWith(file, "__info")) {
            infoFiles.emplace(file.substr(0, file.size() - kFileNameLength), &file);
        }
    }
    BundleFiles byId;
    for (const auto& [key, dataFile] : dataFiles) {
        BundleFilesInfo info;
        info.dataFileName = *dataFile;
        if (auto found = infoFiles.find(key); found != infoFiles.end()) info.infoFileName = *found->second;
        // This call also fills the cached id and hash, which then travel with the moved object.
        if (!info.bundleId()) continue;
        // A copy, because bundleId returns a reference into info, which is moved from on the next
        // line.
        const std::string id = *info.bundleId();
        byId[id].push_back(std::move(info));
    }
    return byId;
}

std::vector<std::string> ContentCacheCleaner::GetAllFilesInCache() {
    std::vector<std::string> all;
    for (const std::string& folder : bundles::ContentStore::GetAllCachePaths()) {
        std::vector<std::string> found;
        // The iterator throws when a folder does not exist. The catch then skips that folder,
        // including anything found in it so far, and goes on with the next one.
        try {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file()) found.push_back(entry.path().string());
            }
        } catch (const fs::filesystem_error& error) {
            if (!engine::Application::isDevelopmentRun()) {
                Log::Warning(
                    std::string(
                        "Couldn't get cache files. They may just not be generated yet. Exception (not an error) "
                        "details: ") +
                    error.what());
            }
            continue;
        }
        // Listing order is the file system's; sorted, every pass sees the same.
        std::sort(found.begin(), found.end());
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

void ContentCacheCleaner::PrintAllFilesInCache() {
    for (const std::string& file : GetAllFilesInCache()) Log::Info(file);
}
