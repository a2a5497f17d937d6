#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

// One argument of a host method, as the host's Java side types it: int,
// boolean, String or String[].
using Arg = std::variant<int, bool, std::string, std::vector<std::string>>;

// Opaque references the host hands out; only the host knows what they name.
struct ClassRef {
    std::int64_t id = 0;
};
struct ObjectRef {
    std::int64_t id = 0;
};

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
// object read from one of its static fields, and methods called on that
// object. Calls are made on the main thread and return nothing to wait for.
class Host {
public:
    virtual ~Host() = default;

    // nullopt when the host has no class of that name.
    virtual std::optional<ClassRef> FindClass(std::string_view className) = 0;
    virtual FieldRead GetStaticObjectField(ClassRef cls, std::string_view fieldName) = 0;
    virtual void CallVoidMethod(ObjectRef object, std::string_view methodName, const std::vector<Arg>& args) = 0;
};

// The process's host; replaced by the next Install and cleared when the
// engine resets its statics. Nullptr while none is installed, and then every
// class lookup fails.
void Install(std::shared_ptr<Host> host);
const std::shared_ptr<Host>& Installed();

// Looks a class up on the installed host; nullopt also when none is installed.
std::optional<ClassRef> FindClass(std::string_view className);

}  // namespace host
