#pragma once

#include <string>

#include "app/NortaqService.h"
#include "app/ServiceHosts.h"
#include "app/SettingsLoad.h"
#include "app/Singleton.h"

// Turns a back-end service into its base address: the production or the
// development host followed by the service's path prefix. The address
// operations read only static data, so they work without an instance.
class ApiBaseUrlManager : public Singleton<ApiBaseUrlManager, SingletonRule::FirstWinsSilent> {
public:
    // The host settings (see ServiceHosts); a fresh world starts from the
    // deployment defaults.
    static std::string& ProdBaseUrl();
    static std::string& DevBaseUrl();
    static std::string& LocalBaseUrlStr();
    // Replaces the host settings with those of a settings file; keys the
    // file leaves out take the defaults. An unreadable file changes nothing
    // and gives a failed load, logged.
    static SettingsLoad LoadHosts(const std::string& path);

    // The path prefix of a service, such as "/user-api".
    static const std::string& UrlPrefix(NortaqService service);

    // Config always uses the production host; every other service uses the
    // development host in the Debug mode or a development run.
    static std::string GetBaseUrlStatic(NortaqService service);
    static std::string GetBaseUrl(NortaqService service);
    // With useLocal, the local endpoint followed by the prefix.
    static std::string GetBaseUrl(NortaqService service, bool useLocal);
};
