#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Deletes outdated versions of cached content bundles. A new content version
// downloads a changed bundle beside the old one; without this the old one
// would stay on the device for good. Cache layout: under each cache folder
// of the content store, <bundle id>/<bundle hash>/__data and, optionally,
// __info beside it. Both passes also delete the temporary files that a kill
// left behind mid-write, in every hash folder.
class ContentCacheCleaner {
public:
    ContentCacheCleaner() = delete;

    // One cached version of one bundle.
    class BundleFilesInfo {
    public:
        std::string dataFileName;
        std::optional<std::string> infoFileName;

        // The hash folder's and the bundle folder's names; none for a data
        // file path of fewer than three "/"-separated parts.
        const std::optional<std::string>& bundleHash() const;
        const std::optional<std::string>& bundleId() const;

    private:
        void ComputeAssetIdAndBundleHash() const;

        mutable bool _computed = false;
        mutable std::optional<std::string> _bundleHash;
        mutable std::optional<std::string> _bundleId;
    };

    using BundleFiles = std::map<std::string, std::vector<BundleFilesInfo>>;

    // Before any download: a bundle cached in several versions loses all of
    // them (which one is current cannot be told yet); the bundles cached in
    // exactly one version are remembered.
    static void PreDownloadCacheClean();
    // After a scene has loaded: a remembered bundle that now has another
    // version loses the remembered one.
    static void PostDownloadCacheClean();

    // The current cache: bundle id → its cached versions.
    static BundleFiles GetBundleFilesByBundleId();
    // The same grouping of the given file paths.
    static BundleFiles GetBundleFilesByBundleId(const std::vector<std::string>& files);
    // Every file of every cache folder, subfolders included.
    static std::vector<std::string> GetAllFilesInCache();
    // Logs every cache file path (a diagnostic).
    static void PrintAllFilesInCache();
};
