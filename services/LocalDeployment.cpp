#include "services/LocalDeployment.h"

#include "app/ApiBaseUrlManager.h"
#include "app/DeploymentSettings.h"
#include "services/ServeContentScenes.h"

namespace localservices {

void PointWorldAt(const std::string& serverUrl, LocalServices& services, ContentStoreService& store) {
    ApiBaseUrlManager::ProdBaseUrl() = serverUrl;
    ApiBaseUrlManager::DevBaseUrl() = serverUrl;
    ApiBaseUrlManager::LocalBaseUrlStr() = serverUrl;
    const std::string storeBase = ContentStoreService::BaseAddress(serverUrl);
    services.UseDefaultConfigFiles(storeBase);
    services.UseDefaultPictures();
    services.UseDefaultAssets();
    DeploymentSettings::Current().ContentBucketBaseUrl = storeBase;
    DeploymentSettings::Current().AndroidReleasePath = "";
    ServeContentScenes(store);
}

}  // namespace localservices
