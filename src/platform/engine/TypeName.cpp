/*
 * Demangles a type's name, falling back to the raw name when that fails.
 */
#include "platform/engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler hands over malloc'd memory; freeing null does nothing.
    std::free(demangled);
    return name;
}

}  // namespace engine
