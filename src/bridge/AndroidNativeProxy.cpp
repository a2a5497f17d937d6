/*
 * Forwards named calls to a dispatcher object that the host publishes in a static field. Call asks
 * Dispatcher for the object, which looks it up by class and field and keeps it in the messageProxy
 * slot for later calls; while there is none, the call is dropped.
 */
#include "bridge/AndroidNativeProxy.h"

#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace {

// The dispatcher, looked up when not yet found; nullopt when the host has
// none to give.
std::optional<host::ObjectRef> Dispatcher() {
    auto& cached = AndroidNativeProxy::messageProxy();
    if (cached) return cached;
    std::optional<host::ClassRef> cls = host::FindClass(AndroidNativeProxy::kDispatcherClass);
    host::FieldRead read;
    if (cls) read = host::Installed()->GetStaticObjectField(*cls, AndroidNativeProxy::kDispatcherField);
    // A missing class and a failed read are reported alike. A read that succeeds with an empty
    // field gives no warning, leaves the cache empty and is tried again at the next call.
    if (!cls || read.failed) {
        if (!engine::Application::isDevelopmentRun()) {
            engine::Log::Warning(
                "Lumo Dispatcher Class not found. On Native check that LumoDispatcher class is located with package "
                "name: com.nortaq.tizmo.app.lumo.LumoDispatcher");
            engine::Log::Warning("Ignore warning if running in isolation.");
        }
        return std::nullopt;
    }
    cached = read.object;
    return cached;
}
}  // namespace

// Returns a reference, so Dispatcher fills the shared slot by assigning through it.
std::optional<host::ObjectRef>& AndroidNativeProxy::messageProxy() {
    static engine::ResettableStatic<std::optional<host::ObjectRef>> dispatcher;
    return dispatcher.Get();
}

void AndroidNativeProxy::Call(std::string_view method, const std::vector<host::Arg>& args) {
    std::optional<host::ObjectRef> object = Dispatcher();
    const auto& host = host::Installed();
    if (!object || host == nullptr) return;
    host->CallVoidMethod(*object, method, args);
}
