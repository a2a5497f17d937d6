#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "avatar/AssetServiceConfig.h"
#include "avatar/AvatarConfig.h"
#include "avatar/InventoryConfig.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/json/Result.h"
#include "rest/base/ZDAssetsApi.h"
#include "rest/base/ZDGenericResponse.h"
#include "rest/base/ZDItemsResponse.h"
#include "rest/core/Configuration.h"

namespace testsupport {
struct AssetApiAccess;
}

// The world's client of the asset service, which keeps one record per user:
// the outfit and the owned items as one JSON text. Once a header value and
// the user are known it fetches the record once, reconciles it with the
// stored "AvatarConfig" and "PlayerInventory" (the service's outfit wins,
// owned items are united), stores the result and uploads it; after that
// every forced change uploads the whole record.
//
// Threading: everything runs on the main thread but the blocking service
// calls, which run on the worker pool with the endpoint object current when
// they are launched and touch no field; their outcomes come back through
// the main-thread queue, where the flags the per-frame step reads are set.
//
// The record is written only once it has been read: until the fetch has
// been processed with the service's answer, forced changes stay in memory
// and nothing is uploaded. Uploads go one at a time in call order, so the
// service ends with the newest record. The token and the "Authorization"
// header never reach the log.
class AssetApi : public Singleton<AssetApi> {
public:
    using Configuration = Com::Nortaq::ZDClient::Client::Configuration;
    using ZDAssetsApi = Com::Nortaq::ZDClient::Api::ZDAssetsApi;
    using ZDItemsResponse = Com::Nortaq::ZDClient::Model::ZDItemsResponse;
    using ZDGenericResponse = Com::Nortaq::ZDClient::Model::ZDGenericResponse;

    // A fetch that ends without a reply record is tried again this much later,
    // this many times.
    static constexpr double kFetchRetryDelay = 10.0;
    static constexpr int kFetchRetries = 3;

    // The categories whose granted skins are added after the fetch; scene data.
    std::vector<std::string> InventoryCategories;

    // Stores the id for later requests; starts no fetch of its own.
    void SetUserId(std::int64_t userId);
    std::int64_t userId() const { return _userId; }

    // The outfit stored under "AvatarConfig" ("{}" when nothing is, an empty
    // outfit); none for the text null; the reader's message for a text that
    // is no outfit, which stays stored.
    static json::Result<std::optional<AvatarConfig>> GetAvatarConfig();
    // The inventory stored under "PlayerInventory" ("{}" when nothing is);
    // none for the text null; the reader's message for a text that is no
    // inventory.
    static json::Result<std::optional<InventoryConfig>> GetInventoryConfig();

    // Puts the outfit into the record; with forceUpdate uploads the record.
    // Before initialisation only logged.
    void UpdateAvatarConfig(AvatarConfig avatarConfig, bool forceUpdate);
    // Unites the inventory into the record's; with forceUpdate uploads it.
    // Before initialisation only logged.
    engine::Task<void> UpdateInventory(InventoryConfig inventoryConfig, bool forceUpdate);
    // Appends the skin to the category of the record's inventory (both made
    // when missing) and uploads the record.
    void AddSkin2Inventory(std::string category, std::string skinId);
    // Uploads the whole record as it is now.
    engine::Task<void> UpdateAssetServiceConfig();

    // One fetch of the user's record.
    engine::Task<void> GetItems();
    // One upload of the given record text, after the uploads called before.
    engine::Task<void> SetItems(std::string assets);
    void GetItemAndRefreshSkin();

    // Asks the host for a Firebase token and waits, with no bound, until the
    // token manager holds one other than `refused`; installs it.
    engine::Task<void> FetchFirebaseToken(std::string refused = {});
    // A token fetch bounded by the token manager's time-out: true when a
    // token other than `refused` came in time (the client is then initialised
    // with it). After a time-out the fetch keeps waiting.
    engine::Task<bool> RequestFirebaseToken(std::string refused = {});
    // Sends the text once more after a token refetch, unless an upload
    // called after it (a later `order`) has been stored meanwhile.
    void ReSubmitAsset(std::string asset_json, std::string refused = {}, std::uint64_t order = 0);
    void ReGetAsset(std::string refused = {});

    void InitializeAssetApi();
    // Stores the record's outfit locally, or takes the local one; unites the
    // local inventory into the record's when it has one.
    void SetAssetToPreferences();

    // Waits for the session user's id and stores it; nothing starts it.
    engine::Routine GetUserIdFromSession();
    // Installs the development credential after the given seconds; nothing
    // starts it.
    engine::Routine TestDelay(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend struct testsupport::AssetApiAccess;

    // Processes the ended fetch (the per-frame step's third part).
    void ProcessFetch();
    // The header value InitializeAssetApi puts under "Authorization".
    std::string HeaderValue() const;
    // The upload numbered `order` in call order.
    engine::Task<void> Upload(std::string assets, std::uint64_t order);
    engine::Task<void> Resubmit(std::string assets, std::string refused, std::uint64_t order);

    std::string firebaseEncoded;
    std::string API_BasePath;
    std::shared_ptr<Configuration> config = std::make_shared<Configuration>();
    std::shared_ptr<ZDAssetsApi> zdAssetsApi;
    std::optional<ZDItemsResponse> zdItemsResponse;
    std::optional<ZDGenericResponse> zdGenericResponse;
    AssetServiceConfig assetServiceConfig;

    std::int64_t _userId = 0;
    bool _readyToConnect = false;
    bool _assetApiInitialized = false;
    bool _userIdHasSet = false;
    bool _userAssetHasFetched = false;
    bool _needToUnloadGetItem = false;
    bool _getItemRerequest = false;
    bool _setItemRerequest = false;

    // The fetch was answered (a record, or status 500): uploads may go.
    bool _recordRead = false;
    int _fetchRetriesLeft = kFetchRetries;
    // The last upload in call order; the next one waits for it.
    engine::Task<void> _lastUpload;
    // Numbers uploads in call order; the newest one the service took.
    std::uint64_t _uploadsCalled = 0;
    std::uint64_t _newestStored = 0;
};
