#include "support/RecordingHost.h"

#include <gtest/gtest.h>

#include <utility>

#include "bridge/AndroidNativeProxy.h"
#include "bridge/HostReceivers.h"
#include "platform/host/HostMessages.h"

namespace testsupport {

host::ObjectRef RecordingHost::SetField(const std::string& className, const std::string& fieldName, Field state) {
    ClassEntry& entry = classes_[className];
    if (entry.id == 0) entry.id = nextId_++;
    host::ObjectRef object{nextId_++};
    entry.fields[fieldName] = {state, object};
    return object;
}

void RecordingHost::RemoveClass(const std::string& className) {
    classes_.erase(className);
}

void RecordingHost::AddClass(const std::string& className) {
    ClassEntry& entry = classes_[className];
    if (entry.id == 0) entry.id = nextId_++;
}

std::optional<host::ClassRef> RecordingHost::FindClass(std::string_view className) {
    classLookups_.emplace_back(className);
    auto it = classes_.find(className);
    if (it == classes_.end()) return std::nullopt;
    return host::ClassRef{it->second.id};
}

host::FieldRead RecordingHost::GetStaticObjectField(host::ClassRef cls, std::string_view fieldName) {
    fieldReads_.emplace_back(fieldName);
    for (const auto& [name, entry] : classes_) {
        if (entry.id != cls.id) continue;
        auto field = entry.fields.find(fieldName);
        if (field == entry.fields.end() || field->second.first == Field::Fails) return host::FieldRead::Failed();
        if (field->second.first == Field::None) return host::FieldRead::None();
        handedOut_.insert(field->second.second.id);
        return host::FieldRead::Of(field->second.second);
    }
    ADD_FAILURE() << "static field read on a class this host never gave out";
    return host::FieldRead::Failed();
}

void RecordingHost::CallVoidMethod(host::ObjectRef object, std::string_view methodName,
                                   const std::vector<host::Arg>& args) {
    if (!handedOut_.contains(object.id)) ADD_FAILURE() << "call " << methodName << " on an object never handed out";
    calls_.push_back({object, std::string(methodName), args});
    if (firebaseToken_ && methodName == "requestFirebaseToken" &&
        object == ObjectOf(AndroidNativeProxy::kDispatcherClass, AndroidNativeProxy::kDispatcherField)) {
        host::SendMessageToWorld(std::string(hostreceivers::kBridge), "refreshFirebaseToken", *firebaseToken_);
    }
}

std::optional<host::ObjectRef> RecordingHost::NewObject(host::ClassRef cls, const std::vector<host::Arg>& args) {
    for (const auto& [name, entry] : classes_) {
        if (entry.id != cls.id) continue;
        host::ObjectRef object{nextId_++};
        handedOut_.insert(object.id);
        constructions_.push_back({name, args, object});
        return object;
    }
    ADD_FAILURE() << "construction of a class this host never gave out";
    return std::nullopt;
}

host::ObjectRef RecordingHost::NewProxy(std::string_view interfaceName, host::ProxyHandler handler) {
    host::ObjectRef object{nextId_++};
    handedOut_.insert(object.id);
    std::lock_guard lock(proxyMutex_);
    proxies_.push_back({{std::string(interfaceName), object}, std::move(handler)});
    return object;
}

void RecordingHost::InvokeProxy(host::ObjectRef proxy, std::string_view methodName,
                                const std::vector<host::Arg>& args) {
    host::ProxyHandler handler;
    {
        std::lock_guard lock(proxyMutex_);
        for (const auto& [entry, h] : proxies_) {
            if (entry.object == proxy) handler = h;
        }
    }
    if (!handler) {
        ADD_FAILURE() << "invoke " << methodName << " on a proxy this host never made";
        return;
    }
    handler(methodName, args);
}

std::vector<RecordingHost::Proxy> RecordingHost::proxies() const {
    std::lock_guard lock(proxyMutex_);
    std::vector<Proxy> out;
    for (const auto& [entry, handler] : proxies_) out.push_back(entry);
    return out;
}

host::ObjectRef RecordingHost::ObjectOf(const std::string& className, const std::string& fieldName) const {
    auto it = classes_.find(className);
    if (it == classes_.end()) return {};
    auto field = it->second.fields.find(fieldName);
    return field == it->second.fields.end() ? host::ObjectRef{} : field->second.second;
}

}  // namespace testsupport
