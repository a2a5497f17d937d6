#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Com::Nortaq::ZDClient::Client {

// A point in time in UTC, to the tenth of a microsecond that date texts carry.
using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// A point in time together with the offset from UTC it was seen at; the
// clock time shown is the UTC time plus the offset.
struct DateTimeOffset {
    DateTime utc;
    std::chrono::minutes offset{0};
};

// Date and time texts by a format pattern, in the invariant culture.
//
// The standard forms: "o" (and "O") the round trip, 2024-05-01T10:00:00.0000000Z
// for a DateTime and 2024-05-01T12:00:00.0000000+02:00 for a DateTimeOffset;
// "s" 2024-05-01T10:00:00; "u" 2024-05-01 10:00:00Z.
// Custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s, MMM MMMM and
// ddd dddd (English month and day names), f to fffffff (fraction digits),
// F to FFFFFFF (the same without trailing zeros), tt (AM or PM), t (A or P),
// K (Z, or the offset as +hh:mm), z zz zzz (the offset's hours, padded hours,
// hours and minutes), 'quoted' and "quoted" literal text, \c for one literal
// character; any other character stands for itself.
std::string FormatDateTime(DateTime value, std::string_view format);
std::string FormatDateTime(const DateTimeOffset& value, std::string_view format);

// Date-only values as "yyyy-MM-dd", for members that carry a calendar date.
struct OpenAPIDateConverter {
    static constexpr std::string_view kFormat = "yyyy-MM-dd";
    static std::string Write(DateTime value);
    // The date at midnight UTC; absent for text that is not a valid date in
    // that form.
    static std::optional<DateTime> Read(std::string_view text);
};

}  // namespace Com::Nortaq::ZDClient::Client
