#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

// Opaque references the host hands out; only the host knows what they name.
struct ClassRef {
    std::int64_t id = 0;
};
struct ObjectRef {
    std::int64_t id = 0;
    bool operator==(const ObjectRef&) const = default;
};

// One argument of a host method, as the host's Java side types it: int,
// boolean, String, String[], long or an object the host handed out.
using Arg = std::variant<int, bool, std::string, std::vector<std::string>, std::int64_t, ObjectRef>;

// Called when the host invokes a method of an interface object the world
// made (NewProxy): the method's name and its arguments.
using ProxyHandler = std::function<void(std::string_view methodName, const std::vector<Arg>& args)>;

// What reading a static object field gives: a failed read, a field holding
// none (no object) or an object.
struct FieldRead {
    bool failed = false;
    std::optional<ObjectRef> object;

    static FieldRead Failed() { return {true, std::nullopt}; }
    static FieldRead None() { return {false, std::nullopt}; }
    static FieldRead Of(ObjectRef object) { return {false, object}; }
};

// The host application as the world calls it: a class looked up by name, an
// object read from one of its static fields or constructed, and methods
// called on that object; interface objects carry the host's calls back.
// Calls are made on the main thread and return nothing to wait for.
class Host {
public:
    virtual ~Host() = default;

    // nullopt when the host has no class of that name.
    virtual std::optional<ClassRef> FindClass(std::string_view className) = 0;
    virtual FieldRead GetStaticObjectField(ClassRef cls, std::string_view fieldName) = 0;
    virtual void CallVoidMethod(ObjectRef object, std::string_view methodName, const std::vector<Arg>& args) = 0;
    // Constructs an object of the class with the constructor those arguments
    // fit; nullopt when the host cannot.
    virtual std::optional<ObjectRef> NewObject(ClassRef cls, const std::vector<Arg>& args) = 0;
    // An object implementing the named interface whose methods call the
    // handler. The host may call it from any of its threads (a dialog's
    // listener runs on the host's UI thread), and for as long as it keeps the
    // object.
    virtual ObjectRef NewProxy(std::string_view interfaceName, ProxyHandler handler) = 0;
};

// The process's host; replaced by the next Install and cleared when the
// engine resets its statics. Nullptr while none is installed, and then every
// class lookup fails.
void Install(std::shared_ptr<Host> host);
const std::shared_ptr<Host>& Installed();

// Looks a class up on the installed host; nullopt also when none is installed.
std::optional<ClassRef> FindClass(std::string_view className);

}  // namespace host
