#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/Value.h"

namespace json {

// Compact: no blanks at all. Indented: one member or element per line,
// two spaces per level, ": " after a key; empty containers stay "{}" and "[]".
enum class Layout { Compact, Indented };

// Writes JSON text straight into a string, in the order of the calls, adding
// separators and layout itself. Texts are UTF-8; a byte that is not part of
// valid UTF-8 is written as U+FFFD and a number that JSON cannot hold (NaN,
// infinity) as null, so that writing never fails.
class Writer {
public:
    explicit Writer(Layout layout = Layout::Compact) : indented_(layout == Layout::Indented) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The key of the next value inside an object.
    void Key(std::string_view name);

    void String(std::string_view text);
    void Integer(std::int64_t number);
    void Unsigned(std::uint64_t number);
    void Number(double number);
    // A number already in JSON's form, such as an exact decimal's digits,
    // written as it stands.
    void NumberText(std::string_view text);
    void Boolean(bool value);
    void Null();
    void Dynamic(const Value& value);

    std::string Finish() { return std::move(out_); }

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeforeValue();
    void NewLine();
    void Quoted(std::string_view text);

    std::string out_;
    int depth_ = 0;
    bool indented_;
    bool empty_ = true;  // nothing written yet into the innermost open container
    bool afterKey_ = false;
};

}  // namespace json
