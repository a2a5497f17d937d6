#pragma once

#include <nlohmann/json.hpp>

namespace json {

// A JSON document of no declared shape, read by key (value["name"],
// value.contains("name"), value.value("name", fallback)). Objects keep their
// keys in the order they were read or inserted, so a document written back
// reads as it came.
using Value = nlohmann::ordered_json;

}  // namespace json
