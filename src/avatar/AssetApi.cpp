#include "avatar/AssetApi.h"

#include <exception>
#include <string>
#include <utility>

#include "app/ApiBaseUrlManager.h"
#include "app/BuildManager.h"
#include "app/NortaqService.h"
#include "app/SessionUserManager.h"
#include "app/TokenManager.h"
#include "avatar/PlayerInventoryManager.h"
#include "avatar/PlayerSkinManager.h"
#include "bridge/NativeProxy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "player/Player_Controller_Mobile.h"
#include "rest/base/ZDSetItemsRequest.h"
#include "rest/core/ApiException.h"
#include "ui/OnboardingManager.h"

namespace {

using Com::Nortaq::ZDClient::Client::ApiException;
using Com::Nortaq::ZDClient::Client::StringMap;
using Com::Nortaq::ZDClient::Model::ZDSetItemsRequest;
using Log = engine::Log;

// Completes its task when it goes out of scope, however the upload ended.
struct UploadDone {
    engine::TaskCompletionSource<void> done;
    ~UploadDone() { done.TrySetResult(); }
};

// The pool work of one fetch and of one upload: the endpoint object and the
// values are copies taken at launch, so the workers touch no field.
engine::Task<std::optional<AssetApi::ZDItemsResponse>> FetchOnPool(std::shared_ptr<AssetApi::ZDAssetsApi> api,
                                                                   std::int64_t userId) {
    return engine::Tasks::Run([api = std::move(api), userId] { return api->GetItems(userId); });
}

engine::Task<std::optional<AssetApi::ZDGenericResponse>> UploadOnPool(std::shared_ptr<AssetApi::ZDAssetsApi> api,
                                                                      ZDSetItemsRequest request) {
    return engine::Tasks::Run(
        [api = std::move(api), request = std::move(request)] { return api->SetUserItems(request); });
}

void LogErrorCode(const ApiException& error) {
    Log::Info("ErrorCode  " + std::to_string(error.ErrorCode()) + error.Message());
}

// Lets a fire-and-forget operation run on; a failure that escapes it reaches
// the log on the main thread.
void Detach(const engine::Task<void>& task) {
    task.ContinueWith([](engine::Task<void> done) {
        try {
            done.Result();
        } catch (const std::exception& error) {
            Log::Error(std::string("Unhandled error: ") + error.what());
        } catch (...) {
            Log::Error("Unhandled error");
        }
    });
}

engine::Task<void> ReGetAssetTask(AssetApi* client, std::string refused) {
    engine::Ref<AssetApi> self(client);
    Log::Info("Asset Service ReGetAsset() re-requesting asset...");
    engine::Task<bool> token = client->RequestFirebaseToken(std::move(refused));
    const bool renewed = co_await token;
    if (!self || !renewed) co_return;
    engine::Task<void> again = self->GetItems();
    co_await again;
}

engine::Task<void> UpdateTask(AssetApi* client) {
    engine::Task<void> upload = client->UpdateAssetServiceConfig();
    co_await upload;
}

}  // namespace

void AssetApi::SetUserId(std::int64_t userId) {
    _userId = userId;
    _userIdHasSet = true;
}

json::Result<std::optional<AvatarConfig>> AssetApi::GetAvatarConfig() {
    return AvatarConfig::FromJson(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, "{}"));
}

json::Result<std::optional<InventoryConfig>> AssetApi::GetInventoryConfig() {
    return InventoryConfig::FromJson(engine::Preferences::GetString(InventoryConfig::kPreferenceKey, "{}"));
}

void AssetApi::Awake() {
    Singleton::Awake();
}

void AssetApi::Start() {
    if (IsDuplicate()) return;
    Log::Info("Setting up asset services...");
    const bool development = BuildManager::IsDebugMode() || engine::Application::isDevelopmentRun();
    API_BasePath = (development ? ApiBaseUrlManager::DevBaseUrl() : ApiBaseUrlManager::ProdBaseUrl()) +
                   ApiBaseUrlManager::UrlPrefix(NortaqService::Asset);
    if (BuildManager::IsEditorDebuging()) {
        firebaseEncoded = TokenManager::FirebaseDevToken();
        _readyToConnect = true;
        return;
    }
    Detach(FetchFirebaseToken());
}

void AssetApi::Update() {
    if (IsDuplicate()) return;
    if (_readyToConnect) {
        InitializeAssetApi();
        _readyToConnect = false;
    }
    if (_userIdHasSet && _assetApiInitialized && !_userAssetHasFetched) {
        GetItemAndRefreshSkin();
        _userAssetHasFetched = true;
    }
    if (_needToUnloadGetItem) {
        _needToUnloadGetItem = false;
        ProcessFetch();
    }
}

std::string AssetApi::HeaderValue() const {
    return BuildManager::IsEditorDebuging() ? "Basic " + firebaseEncoded : firebaseEncoded;
}

void AssetApi::InitializeAssetApi() {
    config->SetBasePath(API_BasePath);
    StringMap headers = config->DefaultHeaders().value_or(StringMap());
    headers["Authorization"] = HeaderValue();
    config->SetDefaultHeaders(std::move(headers));
    zdAssetsApi = std::make_shared<ZDAssetsApi>(config);
    _assetApiInitialized = true;
}

engine::Task<void> AssetApi::FetchFirebaseToken(std::string refused) {
    engine::Ref<AssetApi> self(this);
    Log::Info("AssetApi: requesting new firebase token...");
    NativeProxy::RequestFirebaseToken();
    std::string token = TokenManager::FirebaseToken();
    while (token.empty() || token == refused) {
        co_await engine::Tasks::Delay(0);
        if (!self) co_return;
        token = TokenManager::FirebaseToken();
    }
    firebaseEncoded = std::move(token);
    _readyToConnect = true;
}

engine::Task<bool> AssetApi::RequestFirebaseToken(std::string refused) {
    engine::Ref<AssetApi> self(this);
    std::vector<engine::Task<void>> race{FetchFirebaseToken(refused),
                                         engine::Tasks::Delay(TokenManager::FirebaseRequestTimeout / 1000.0)};
    if (race[0].IsCompleted()) {
        InitializeAssetApi();
        co_return true;
    }
    engine::Task<std::size_t> first = engine::Tasks::WhenAny(race);
    const std::size_t winner = co_await first;
    if (!self || winner != 0) co_return false;
    // The repeat goes out with the new header at once.
    InitializeAssetApi();
    co_return true;
}

void AssetApi::GetItemAndRefreshSkin() {
    Log::Info("Asset Service running GetItemAndRefreshSkin()");
    Detach(GetItems());
}

engine::Task<void> AssetApi::GetItems() {
    engine::Ref<AssetApi> self(this);
    const std::string header = firebaseEncoded;
    engine::Task<std::optional<ZDItemsResponse>> call = FetchOnPool(zdAssetsApi, _userId);
    std::optional<ZDItemsResponse> reply;
    try {
        reply = co_await call;
    } catch (const ApiException& error) {
        if (!self) co_return;
        LogErrorCode(error);
        if (error.ErrorCode() == 401) {
            Log::Info("Asset Service GetItems Error: 401, refetching the firebase token");
            Log::Info(error.Message());
            if (!_getItemRerequest) {
                _getItemRerequest = true;
                ReGetAsset(header);
            }
        } else if (error.ErrorCode() == 500) {
            // May mean that the user has no record yet: local data is
            // processed and uploaded.
            _recordRead = true;
            zdItemsResponse.reset();
            _needToUnloadGetItem = true;
        }
        co_return;
    }
    if (!self) co_return;
    if (reply) {
        Log::Info("Asset Service Response: " + reply->Assets.value_or(""));
        zdItemsResponse = std::move(reply);
        _recordRead = true;
        _needToUnloadGetItem = true;
        co_return;
    }
    if (_fetchRetriesLeft > 0) {
        --_fetchRetriesLeft;
        Log::Error("Asset Service GetItems gave no record; trying again in 10 s, " + std::to_string(_fetchRetriesLeft) +
                   " tries left after that");
        co_await engine::Tasks::Delay(kFetchRetryDelay);
        if (!self) co_return;
        engine::Task<void> again = GetItems();
        co_await again;
        co_return;
    }
    Log::Error("Asset Service GetItems gave no record; going on with local data, nothing is uploaded");
    zdItemsResponse.reset();
    _needToUnloadGetItem = true;
}

void AssetApi::ReGetAsset(std::string refused) {
    Detach(ReGetAssetTask(this, std::move(refused)));
}

void AssetApi::ProcessFetch() {
    if (zdItemsResponse) {
        const std::string assets = zdItemsResponse->Assets.value_or("");
        Log::Info("Asset Service has gotten back from GetItem()" + assets);
        std::optional<AssetServiceConfig> read = AssetServiceConfig::FromJson(assets);
        // A record without an outfit counts as empty, its inventory too.
        assetServiceConfig = read && read->_AvatarConfig ? std::move(*read) : AssetServiceConfig();
        SetAssetToPreferences();
        Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get();
        if (mine != nullptr && !mine->ThisPlayer().createAvatar) {
            if (OnboardingManager* onboarding = OnboardingManager::Instance())
                onboarding->DoneWithFirstAvatarNoUpdate();
        }
    }

    Log::Info("Asset Service fetched items");
    PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    for (const std::string& category : InventoryCategories) {
        if (catalogue != nullptr) {
            // The first step grants the category's skins into the local inventory.
            PlayerSkinManager::SkinsRoutine routine = catalogue->GetSkinsRoutine(category);
            routine.MoveNext();
        }
        Log::Info("Asset service trying to get current starter skins from local inventory of type: " + category);
    }

    json::Result<std::optional<AvatarConfig>> outfit = GetAvatarConfig();
    json::Result<std::optional<InventoryConfig>> inventory = GetInventoryConfig();
    std::optional<AvatarConfig> localOutfit = outfit ? std::move(*outfit) : std::nullopt;
    InventoryConfig localInventory = inventory && *inventory ? std::move(**inventory) : InventoryConfig();
    if (catalogue != nullptr) {
        if (localOutfit) catalogue->CleanUpSkins(*localOutfit);
        if (localInventory._categorizedItems) catalogue->CleanUpSkins(*localInventory._categorizedItems);
    }
    assetServiceConfig._AvatarConfig = localOutfit;
    assetServiceConfig._InventoryConfig = localInventory;
    if (localOutfit) AvatarConfig::saveAvatarConfig(*localOutfit);
    engine::Preferences::SetString(InventoryConfig::kPreferenceKey, localInventory.ToJson());

    PlayerInventoryManager::UpdateInventory2AssetApi(localInventory);

    if (Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get()) mine->RefreshSkin();
}

void AssetApi::SetAssetToPreferences() {
    if (assetServiceConfig._AvatarConfig) {
        AvatarConfig::saveAvatarConfig(*assetServiceConfig._AvatarConfig);
    } else {
        json::Result<std::optional<AvatarConfig>> local = GetAvatarConfig();
        if (local && *local) assetServiceConfig._AvatarConfig = std::move(**local);
    }
    if (assetServiceConfig._InventoryConfig) {
        json::Result<std::optional<InventoryConfig>> local = GetInventoryConfig();
        if (local && *local) assetServiceConfig._InventoryConfig->Integrate(&**local);
        engine::Preferences::SetString(InventoryConfig::kPreferenceKey, assetServiceConfig._InventoryConfig->ToJson());
    }
}

void AssetApi::UpdateAvatarConfig(AvatarConfig avatarConfig, bool forceUpdate) {
    if (!_assetApiInitialized) {
        Log::Info("Trying to update avatar config when asset service is not initialized");
        return;
    }
    Log::Info("Asset Service trying to UpdateAvatarConfig()");
    assetServiceConfig._AvatarConfig = std::move(avatarConfig);
    if (forceUpdate) Detach(UpdateTask(this));
}

engine::Task<void> AssetApi::UpdateInventory(InventoryConfig inventoryConfig, bool forceUpdate) {
    if (!_assetApiInitialized) {
        Log::Info("Trying to update inventory config when asset service is not initialized");
        co_return;
    }
    Log::Info("Asset Service trying to UpdateInventory()");
    if (assetServiceConfig._InventoryConfig) {
        assetServiceConfig._InventoryConfig->Integrate(&inventoryConfig);
    } else {
        assetServiceConfig._InventoryConfig = std::move(inventoryConfig);
    }
    if (forceUpdate) {
        engine::Task<void> upload = UpdateAssetServiceConfig();
        co_await upload;
    }
}

void AssetApi::AddSkin2Inventory(std::string category, std::string skinId) {
    if (!assetServiceConfig._InventoryConfig) assetServiceConfig._InventoryConfig = InventoryConfig();
    assetServiceConfig._InventoryConfig->Add(category, std::move(skinId));
    Detach(UpdateTask(this));
}

engine::Task<void> AssetApi::UpdateAssetServiceConfig() {
    if (!_assetApiInitialized) {
        Log::Error("Trying to update asset service when it's not initialized");
        co_return;
    }
    if (!_recordRead) {
        // Writing now would replace a record that has not been read.
        Log::Warning("Asset Service has not read the stored record yet; the change stays in memory");
        co_return;
    }
    engine::Ref<AssetApi> self(this);
    const std::int64_t user = _userId;
    const std::string text = assetServiceConfig.ToJson();
    Log::Info("Asset Service trying to UpdateAssetServiceConfig...");
    engine::Task<void> upload = SetItems(text);
    co_await upload;
    Log::Info("asset service json for user " + std::to_string(user) + " is set to: " + text);
}

engine::Task<void> AssetApi::SetItems(std::string assets) {
    return Upload(std::move(assets), ++_uploadsCalled);
}

engine::Task<void> AssetApi::Upload(std::string assets, std::uint64_t order) {
    engine::Ref<AssetApi> self(this);
    UploadDone finished;
    engine::Task<void> previous = _lastUpload;
    _lastUpload = finished.done.GetTask();
    ZDSetItemsRequest request(_userId, assets);
    if (previous.IsValid() && !previous.IsCompleted()) {
        co_await previous;
        if (!self) co_return;
    }
    const std::string header = firebaseEncoded;
    engine::Task<std::optional<ZDGenericResponse>> call = UploadOnPool(zdAssetsApi, std::move(request));
    std::optional<ZDGenericResponse> reply;
    try {
        reply = co_await call;
    } catch (const ApiException& error) {
        if (!self) co_return;
        LogErrorCode(error);
        if (error.ErrorCode() == 401) {
            Log::Info("Asset Service UpdateAssetServiceConfig Error: 401, refetching the firebase token");
            Log::Info("Error: " + error.ErrorContent().value_or("") + ". Message: " + error.Message());
            if (!_setItemRerequest) {
                _setItemRerequest = true;
                ReSubmitAsset(assets, header, order);
            }
        }
        co_return;
    }
    if (!self) co_return;
    if (!reply) {
        Log::Error("Asset Service upload ended without a reply");
        co_return;
    }
    if (order > _newestStored) _newestStored = order;
    Log::Info("Successfully uploaded user Assets, with status" + reply->Status.value_or(""));
    zdGenericResponse = std::move(reply);
}

void AssetApi::ReSubmitAsset(std::string asset_json, std::string refused, std::uint64_t order) {
    Detach(Resubmit(std::move(asset_json), std::move(refused), order));
}

engine::Task<void> AssetApi::Resubmit(std::string assets, std::string refused, std::uint64_t order) {
    engine::Ref<AssetApi> self(this);
    Log::Info("resubmitting asset to asset service...");
    engine::Task<bool> token = RequestFirebaseToken(std::move(refused));
    const bool renewed = co_await token;
    if (!self || !renewed) co_return;
    if (order != 0 && _newestStored > order) {
        Log::Info("Asset Service resubmit dropped: a newer record is stored");
        co_return;
    }
    engine::Task<void> again = Upload(std::move(assets), order != 0 ? order : ++_uploadsCalled);
    co_await again;
}

engine::Routine AssetApi::GetUserIdFromSession() {
    while (true) {
        SessionUserManager* session = SessionUserManager::Instance();
        if (session != nullptr && session->sessionUser && session->GetUserId() != 0) {
            _userId = session->GetUserId();
            _userIdHasSet = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine AssetApi::TestDelay(float seconds) {
    co_await engine::WaitSeconds(seconds);
    firebaseEncoded = TokenManager::FirebaseDevToken();
    _readyToConnect = true;
}
