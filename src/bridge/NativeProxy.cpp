/*
 * Carries calls to the host: arguments are already in host form when they reach Forward, which
 * logs first and then passes them to a single proxy created on first use.
 */
#include "bridge/NativeProxy.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "bridge/AndroidNativeProxy.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

INativeProxy& NativeProxy::messageProxy() {
    static engine::ResettableStatic<std::unique_ptr<INativeProxy>> proxy;
    auto& held = proxy.Get();
    if (held == nullptr) held = std::make_unique<AndroidNativeProxy>();
    return *held;
}

namespace hostcalls {

host::Arg UpperCaseText::ToHost(const std::string& text) {
    std::string upper = text;
    // toupper is undefined for negative values other than EOF, hence the unsigned char; bytes are
    // mapped one at a time, not as multi-byte characters.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

void Forward(const std::optional<std::string>& logLine, std::string_view method, const std::vector<host::Arg>& args) {
    if (logLine) engine::Log::Info(*logLine);
    NativeProxy::messageProxy().Call(method, args);
}

}  // namespace hostcalls
