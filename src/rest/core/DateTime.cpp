#include "rest/core/DateTime.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace Com::Nortaq::ZDClient::Client {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// The clock fields a pattern reads, already shifted to the shown time.
struct Fields {
    year_month_day date;
    weekday day;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t ticks = 0;  // tenths of a microsecond within the second
    minutes offset{0};
    bool hasOffset = false;  // a DateTimeOffset, not a UTC DateTime
};

Fields FieldsOf(DateTime utc, minutes offset, bool hasOffset) {
    const DateTime shown = utc + offset;
    const auto midnight = floor<days>(shown);
    const hh_mm_ss<nanoseconds> time{shown - midnight};
    Fields fields;
    fields.date = year_month_day{midnight};
    fields.day = weekday{midnight};
    fields.hour = static_cast<int>(time.hours().count());
    fields.minute = static_cast<int>(time.minutes().count());
    fields.second = static_cast<int>(time.seconds().count());
    fields.ticks = time.subseconds().count() / 100;
    fields.offset = offset;
    fields.hasOffset = hasOffset;
    return fields;
}

void AppendNumber(std::string& out, std::int64_t value, int minDigits) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (auto length = end - digits; length < minDigits; ++length) out += '0';
    out.append(digits, end);
}

// "+hh:mm" with zzz, "+hh" with zz, "+h" with z.
void AppendOffset(std::string& out, minutes offset, int count) {
    const auto total = offset.count();
    out += total < 0 ? '-' : '+';
    const auto magnitude = std::abs(total);
    AppendNumber(out, magnitude / 60, count == 1 ? 1 : 2);
    if (count >= 3) {
        out += ':';
        AppendNumber(out, magnitude % 60, 2);
    }
}

int RunLength(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) ++end;
    return static_cast<int>(end - at);
}

std::string FormatCustom(const Fields& f, std::string_view format) {
    std::string out;
    const int year = static_cast<int>(f.date.year());
    const int month = static_cast<int>(static_cast<unsigned>(f.date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(f.date.day()));
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const int count = RunLength(format, i);
        switch (c) {
            case 'y':
                if (count <= 2) {
                    AppendNumber(out, year % 100, count);
                } else {
                    AppendNumber(out, year, count);
                }
                break;
            case 'M':
                if (count <= 2) {
                    AppendNumber(out, month, count);
                } else {
                    const std::string_view name = kMonthNames[static_cast<std::size_t>(month - 1)];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'd':
                if (count <= 2) {
                    AppendNumber(out, day, count);
                } else {
                    const std::string_view name = kDayNames[f.day.c_encoding()];
                    out += count == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'h':
                AppendNumber(out, f.hour % 12 == 0 ? 12 : f.hour % 12, count == 1 ? 1 : 2);
                break;
            case 'H':
                AppendNumber(out, f.hour, count == 1 ? 1 : 2);
                break;
            case 'm':
                AppendNumber(out, f.minute, count == 1 ? 1 : 2);
                break;
            case 's':
                AppendNumber(out, f.second, count == 1 ? 1 : 2);
                break;
            case 'f':
            case 'F': {
                // Ticks carry seven digits; longer runs print all seven.
                const int digits = count > 7 ? 7 : count;
                std::int64_t fraction = f.ticks;
                for (int drop = 7 - digits; drop > 0; --drop) fraction /= 10;
                if (c == 'f') {
                    AppendNumber(out, fraction, digits);
                } else {
                    std::string text;
                    AppendNumber(text, fraction, digits);
                    while (!text.empty() && text.back() == '0') text.pop_back();
                    // A fraction that shows nothing takes its decimal point with it.
                    if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
                    out += text;
                }
                break;
            }
            case 't':
                out += f.hour < 12 ? (count == 1 ? "A" : "AM") : (count == 1 ? "P" : "PM");
                break;
            case 'K':
                if (f.hasOffset) {
                    AppendOffset(out, f.offset, 3);
                } else {
                    out += 'Z';
                }
                break;
            case 'z':
                AppendOffset(out, f.offset, count);
                break;
            case '\'':
            case '"': {
                std::size_t close = i + 1;
                while (close < format.size() && format[close] != c) {
                    if (format[close] == '\\' && close + 1 < format.size()) ++close;
                    out += format[close];
                    ++close;
                }
                i = close < format.size() ? close + 1 : close;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            case '%':
                // "%d" is the single specifier d, not a standard form.
                i += 1;
                continue;
            default:
                out += c;
                i += 1;
                continue;
        }
        i += static_cast<std::size_t>(count);
    }
    return out;
}

std::string Format(DateTime utc, minutes offset, bool hasOffset, std::string_view format) {
    if (format.size() == 1) {
        switch (format[0]) {
            case 'o':
            case 'O':
                return FormatCustom(FieldsOf(utc, offset, hasOffset), "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
            case 's':
                return FormatCustom(FieldsOf(utc, offset, hasOffset), "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
            case 'u':
                // Always in UTC, whatever the offset.
                return FormatCustom(FieldsOf(utc, minutes{0}, false), "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
            default:
                break;
        }
    }
    return FormatCustom(FieldsOf(utc, offset, hasOffset), format);
}

bool ReadDigits(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && text.front() != '-' && text.front() != '+';
}

}  // namespace

std::string FormatDateTime(DateTime value, std::string_view format) {
    return Format(value, minutes{0}, false, format);
}

std::string FormatDateTime(const DateTimeOffset& value, std::string_view format) {
    return Format(value.utc, value.offset, true, format);
}

std::string OpenAPIDateConverter::Write(DateTime value) {
    return FormatDateTime(value, kFormat);
}

std::optional<DateTime> OpenAPIDateConverter::Read(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadDigits(text.substr(0, 4), year) || !ReadDigits(text.substr(5, 2), month) ||
        !ReadDigits(text.substr(8, 2), day)) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    // Days are compared as days: the nanosecond clock spans only some centuries.
    const sys_days midnight{date};
    if (midnight < ceil<days>(DateTime::min()) || midnight > floor<days>(DateTime::max())) return std::nullopt;
    return DateTime{midnight};
}

}  // namespace Com::Nortaq::ZDClient::Client
