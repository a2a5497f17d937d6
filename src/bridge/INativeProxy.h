#pragma once

#include <string_view>
#include <vector>

#include "platform/host/Host.h"

// Where the world's calls to the host go: the host method of the given name
// with the arguments as the host's side types them. NativeProxy lists the
// calls.
class INativeProxy {
public:
    virtual ~INativeProxy() = default;

    virtual void Call(std::string_view method, const std::vector<host::Arg>& args) = 0;
};
