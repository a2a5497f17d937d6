#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable (demangled) name of a type, as the compiler spells it.
std::string TypeName(const std::type_info& type);

}  // namespace engine
