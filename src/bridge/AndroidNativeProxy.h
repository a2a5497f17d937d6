#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/INativeProxy.h"
#include "platform/host/Host.h"

// Calls the host's dispatcher object: the method of the call's name with its
// arguments.
class AndroidNativeProxy : public INativeProxy {
public:
    static constexpr const char* kDispatcherClass = "com.nortaq.tizmo.app.lumo.LumoDispatcher";
    static constexpr const char* kDispatcherField = "messageProxy";

    // The host's dispatcher once found; empty while the lookup fails, so
    // that every call looks again.
    static std::optional<host::ObjectRef>& messageProxy();

    void Call(std::string_view method, const std::vector<host::Arg>& args) override;

    void ShowHostMainWindow(const std::string& /*color*/) {}
};
