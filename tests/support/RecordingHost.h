#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/Host.h"

namespace testsupport {

// A host that records every lookup and call. It has the classes and static
// fields a test gives it; a field may hold an object, none, or fail to read.
// A call on an object it never handed out fails the test. Like the host,
// it can answer the dispatcher's "requestFirebaseToken" with the message
// "refreshFirebaseToken" to the bridge.
class RecordingHost : public host::Host {
public:
    enum class Field { Object, None, Fails };

    struct Call {
        host::ObjectRef object;
        std::string method;
        std::vector<host::Arg> args;
    };
    struct Construction {
        std::string className;
        std::vector<host::Arg> args;
        host::ObjectRef object;
    };
    struct Proxy {
        std::string interfaceName;
        host::ObjectRef object;
    };

    // Gives the host a class with a static field; returns the object the
    // field holds (meaningful with Field::Object).
    host::ObjectRef SetField(const std::string& className, const std::string& fieldName, Field state = Field::Object);
    void RemoveClass(const std::string& className);
    // Gives the host a class without static fields (one to construct).
    void AddClass(const std::string& className);
    // Every later "requestFirebaseToken" on the dispatcher is answered with
    // this token, delivered with the world's next frame; until one is set
    // none is answered.
    void AnswerFirebaseTokenWith(std::string token) { firebaseToken_ = std::move(token); }

    std::optional<host::ClassRef> FindClass(std::string_view className) override;
    host::FieldRead GetStaticObjectField(host::ClassRef cls, std::string_view fieldName) override;
    void CallVoidMethod(host::ObjectRef object, std::string_view methodName,
                        const std::vector<host::Arg>& args) override;
    std::optional<host::ObjectRef> NewObject(host::ClassRef cls, const std::vector<host::Arg>& args) override;
    host::ObjectRef NewProxy(std::string_view interfaceName, host::ProxyHandler handler) override;

    // Calls a method of an interface object as the host would; safe from any
    // thread. A proxy this host never made fails the test.
    void InvokeProxy(host::ObjectRef proxy, std::string_view methodName, const std::vector<host::Arg>& args);

    const std::vector<std::string>& classLookups() const { return classLookups_; }
    const std::vector<std::string>& fieldReads() const { return fieldReads_; }
    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<Construction>& constructions() const { return constructions_; }
    std::vector<Proxy> proxies() const;
    // The object a class's static field gives, for checking where calls went.
    host::ObjectRef ObjectOf(const std::string& className, const std::string& fieldName) const;

private:
    struct ClassEntry {
        std::int64_t id = 0;
        std::map<std::string, std::pair<Field, host::ObjectRef>, std::less<>> fields;
    };

    std::map<std::string, ClassEntry, std::less<>> classes_;
    std::set<std::int64_t> handedOut_;
    std::int64_t nextId_ = 1;
    std::vector<std::string> classLookups_;
    std::vector<std::string> fieldReads_;
    std::vector<Call> calls_;
    std::vector<Construction> constructions_;
    std::optional<std::string> firebaseToken_;
    // Proxies are invoked from the host's other threads.
    mutable std::mutex proxyMutex_;
    std::vector<std::pair<Proxy, host::ProxyHandler>> proxies_;
};

}  // namespace testsupport
