/*
 * Builds JSON text piece by piece in out_. Values and keys go through BeforeValue, which uses
 * depth_, empty_ and afterKey_ to decide whether a comma or a line break is due, so callers give
 * only brackets, keys and values in document order. Strings are escaped and their UTF-8 checked,
 * and doubles are laid out by hand from their shortest digits. Dynamic walks a whole document
 * through the same calls.
 */
#include "platform/json/Writer.h"

#include <charconv>
#include <cmath>

namespace json {

namespace {

// Length of the valid UTF-8 sequence at the start of text, or 0 when its
// first byte does not begin one (stray continuation byte, overlong form,
// surrogate, beyond U+10FFFF, or cut short).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto in = [&](std::size_t i, unsigned lo, unsigned hi) {
        return i < text.size() && byte(i) >= lo && byte(i) <= hi;
    };
    // Reads the first byte without a length check, so text must not be empty.
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The second byte's range is narrower for some leads: after E0 a lower byte would be an
        // overlong form, and after ED a higher one would be a surrogate.
        const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = lead == 0xED ? 0x9F : 0xBF;
        return in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // Below 90 after F0 the character would fit in three bytes; above 8F after F4 it would
        // pass U+10FFFF.
        const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
        return in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Bytes from 0x80 up are included so that Quoted checks them as UTF-8. The parameter is unsigned
// because a signed char would make them negative and match c < 0x20.
bool NeedsCare(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}

}  // namespace

void Writer::BeforeValue() {
    // Key has already placed the comma and line break for the pair, so its value follows directly.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (depth_ > 0) {
        if (!empty_) out_ += ',';
        if (indented_) NewLine();
    }
    empty_ = false;
}

void Writer::NewLine() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
}

void Writer::Open(char bracket) {
    // Must come before depth_ grows, so that the bracket is separated and indented as an element
    // of its parent.
    BeforeValue();
    out_ += bracket;
    ++depth_;
    empty_ = true;
}

void Writer::Close(char bracket) {
    // Lowered first so that the bracket lines up with the line that opened it. An empty container
    // gets no line break and stays [] or {}.
    --depth_;
    if (!empty_ && indented_) NewLine();
    out_ += bracket;
    // The parent now holds at least this container, so its next element needs a comma.
    empty_ = false;
}

void Writer::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    out_ += indented_ ? ": " : ":";
    afterKey_ = true;
}

void Writer::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void Writer::Quoted(std::string_view text) {
    out_ += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Copy the run of bytes that need nothing in one go.
        std::size_t run = i;
        while (run < text.size() && !NeedsCare(static_cast<unsigned char>(text[run]))) ++run;
        out_.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;

        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                // One replacement character stands for one bad byte, and reading resumes at the
                // next. A three-byte sequence cut after two bytes therefore gives two of them.
                out_ += "\xEF\xBF\xBD";
                ++i;
            } else {
                out_.append(text.data() + i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                out_.append(escape, sizeof escape);
            }
        }
        ++i;
    }
    out_ += '"';
}

void Writer::Integer(std::int64_t number) {
    BeforeValue();
    // The longest 64-bit values, signed or unsigned, take 20 characters, so to_chars cannot run
    // out of room.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out_.append(buffer, end);
}

void Writer::Unsigned(std::uint64_t number) {
    BeforeValue();
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out_.append(buffer, end);
}

void Writer::Number(double number) {
    // JSON has no infinity or NaN. This comes before BeforeValue because Null calls it itself, and
    // a second call would add a stray comma.
    if (!std::isfinite(number)) {
        Null();
        return;
    }
    BeforeValue();
    // The shortest digits that read back as the same double, laid out as
    // plain decimals unless the exponent is large (as nlohmann and most
    // writers do): 3.0, 0.001, 123456.5, 1e+16, 1.5e-07.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    if (mantissa.front() == '-') {
        out_ += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits(mantissa.substr(0, 1));
    // Drops the point from the mantissa: 1.234565 becomes 1234565. A single digit has no point and
    // nothing to append.
    if (mantissa.size() > 2) digits.append(mantissa.substr(2));
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over; a minus is left for it to
    // read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), end, exponent);

    const int point = exponent + 1;  // digits are 0.ddd times ten to the point
    const int count = static_cast<int>(digits.size());
    // A whole number: 1200 has digits 12 and point 4, so two zeros are added, then ".0" to keep it
    // recognisable as a fraction.
    if (count <= point && point <= 15) {
        out_ += digits;
        out_.append(static_cast<std::size_t>(point - count), '0');
        // With digits 1234565 and point 6 the split gives 123456.5. More digits than point remain
        // here, so at least one follows the dot.
        out_ += ".0";
    } else if (0 < point && point <= 15) {
        out_.append(digits, 0, static_cast<std::size_t>(point));
        out_ += '.';
        out_.append(digits, static_cast<std::size_t>(point));
    } else if (-4 < point && point <= 0) {
        out_ += "0.";
        out_.append(static_cast<std::size_t>(-point), '0');
        out_ += digits;
    } else {
        out_ += digits[0];
        if (count > 1) {
            out_ += '.';
            out_.append(digits, 1);
        }
        out_ += text.substr(e);  // e+16, e-07
    }
}

// The text goes in unquoted and unchecked, so the caller must pass a valid JSON number.
void Writer::NumberText(std::string_view text) {
    BeforeValue();
    out_ += text;
}

void Writer::Boolean(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void Writer::Null() {
    BeforeValue();
    out_ += "null";
}

void Writer::Dynamic(const Value& value) {
    switch (value.type()) {
        case Value::value_t::object:
            BeginObject();
            for (const auto& [key, member] : value.items()) {
                Key(key);
                Dynamic(member);
            }
            EndObject();
            break;
        case Value::value_t::array:
            BeginArray();
            for (const auto& element : value) Dynamic(element);
            EndArray();
            break;
        case Value::value_t::string:
            String(value.get_ref<const std::string&>());
            break;
        case Value::value_t::boolean:
            Boolean(value.get<bool>());
            break;
        case Value::value_t::number_integer:
            Integer(value.get<std::int64_t>());
            break;
        // Kept apart from the signed case because values above the signed 64-bit maximum would not
        // survive it.
        case Value::value_t::number_unsigned:
            Unsigned(value.get<std::uint64_t>());
            break;
        case Value::value_t::number_float:
            Number(value.get<double>());
            break;
        default:  // null, and the binary and discarded kinds that no JSON text produces
            Null();
    }
}

}  // namespace json
