#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/json/Codec.h"
#include "platform/json/Enum.h"
#include "platform/json/Member.h"
#include "platform/json/Result.h"
#include "platform/json/Value.h"
#include "platform/json/Writer.h"

namespace json {

// Reads a text into a fresh T: a declared model, a field-name record, a
// json::Value for a document read by key, or any other mapped type (a list
// of models, an optional list of texts, ...). Fails with a message on text
// that is not JSON, a value of the wrong kind, a fraction or an out-of-range
// number for an integer, a number a json::Decimal cannot hold exactly, an
// unknown enumeration value, a missing required key, or a null for a
// declared member that cannot be empty (a field-name record takes a null as
// a missing key).
template <typename T>
Result<T> Read(std::string_view text) {
    T value = Access::Construct<T>();
    detail::Reader reader;
    if (!reader.Run(text, &value, &detail::TakeValue<T, detail::kStyleOf<T>>)) return Error{reader.error()};
    return Result<T>(std::move(value));
}

// Writes a value as JSON text, members in declaration order. Never fails.
template <typename T>
std::string Write(const T& value, Layout layout = Layout::Compact) {
    Writer writer(layout);
    detail::Put<detail::kStyleOf<T>>(writer, value);
    return writer.Finish();
}

}  // namespace json
