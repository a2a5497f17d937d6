#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Host.h"

// The host app played by a script: it has the dispatcher the world calls,
// prints and records every call made on it, and answers the token request
// with a Firebase token of its own. Called on the main thread only.
class ScriptedHost : public host::Host {
public:
    struct Call {
        std::string method;
        std::string arguments;  // as printed
    };

    explicit ScriptedHost(std::string firebaseToken);

    std::optional<host::ClassRef> FindClass(std::string_view className) override;
    host::FieldRead GetStaticObjectField(host::ClassRef cls, std::string_view fieldName) override;
    void CallVoidMethod(host::ObjectRef object, std::string_view methodName,
                        const std::vector<host::Arg>& args) override;
    std::optional<host::ObjectRef> NewObject(host::ClassRef cls, const std::vector<host::Arg>& args) override;
    host::ObjectRef NewProxy(std::string_view interfaceName, host::ProxyHandler handler) override;

    // Sends a message to one of the world's receivers, as the host does.
    void Send(const std::string& receiver, const std::string& message, const std::string& argument);

    const std::vector<Call>& calls() const { return calls_; }
    bool WasCalled(std::string_view method) const;

private:
    static constexpr std::int64_t kDispatcherClass = 1;
    static constexpr std::int64_t kDispatcher = 2;

    std::string firebaseToken_;
    std::vector<Call> calls_;
    std::int64_t nextProxy_ = 100;
};
