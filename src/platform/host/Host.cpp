#include "platform/host/Host.h"

#include <utility>

#include "platform/engine/Statics.h"

namespace host {

namespace {
engine::ResettableStatic<std::shared_ptr<Host>> installed;
}  // namespace

void Install(std::shared_ptr<Host> host) {
    installed.Get() = std::move(host);
}

const std::shared_ptr<Host>& Installed() {
    return installed.Get();
}

std::optional<ClassRef> FindClass(std::string_view className) {
    const auto& host = installed.Get();
    if (host == nullptr) return std::nullopt;
    return host->FindClass(className);
}

}  // namespace host
