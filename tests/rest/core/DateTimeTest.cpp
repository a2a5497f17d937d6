/*
 * Checks how times are turned into text by format patterns, with and without an offset, and how
 * calendar dates are written and read back. Inputs are fixed UTC instants built by At, so neither
 * the machine's clock nor its time zone plays a part. The tables name the failing pattern or text,
 * since many rows share one expectation.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "rest/core/DateTime.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using Com::Nortaq::ZDClient::Client::DateTime;
using Com::Nortaq::ZDClient::Client::DateTimeOffset;
using Com::Nortaq::ZDClient::Client::FormatDateTime;
using Com::Nortaq::ZDClient::Client::OpenAPIDateConverter;

// Adds a time of day to midnight UTC of the date; 5min on 1 May is 00:05 that day.
DateTime At(year_month_day date, nanoseconds time) {
    return DateTime{sys_days{date}} + time;
}

// The two views point at string literals, which live as long as the program; a row must not be
// given a temporary string.
struct PatternCase {
    DateTime value;
    std::string_view format;
    std::string_view expected;
};

TEST(DateTimeTest, FormatsUtcTimesByPattern) {
    // A Wednesday afternoon with every fraction digit set.
    const DateTime afternoon = At(2024y / May / 1, 15h + 4min + 5s + 123456700ns);
    const DateTime morning = At(2024y / May / 1, 10h);
    // The 12-hour clock has no hour 0: 00:05 prints as 12:05 AM and 12:00 as 12 P. Fractions are
    // cut and not rounded, so .1234567 gives 123456 for six digits. F drops trailing zeros and, if
    // nothing is left, the dot too: 120ms is 05.12 and 0ms is 05. Quotes and a backslash make
    // letters literal. The 1969 row lies half a second before the epoch and must round down to
    // 23:59:59.5.
    const PatternCase cases[] = {
        {afternoon, "o", "2024-05-01T15:04:05.1234567Z"},
        {afternoon, "O", "2024-05-01T15:04:05.1234567Z"},
        {morning, "o", "2024-05-01T10:00:00.0000000Z"},
        {afternoon, "s", "2024-05-01T15:04:05"},
        {afternoon, "u", "2024-05-01 15:04:05Z"},
        {afternoon, "yyyy-MM-dd hh:mm:ss tt", "2024-05-01 03:04:05 PM"},
        {At(2024y / May / 1, 5min), "yyyy-MM-dd hh:mm:ss tt", "2024-05-01 12:05:00 AM"},
        {At(2024y / May / 1, 12h), "h t", "12 P"},
        {afternoon, "yy M d H h m s", "24 5 1 15 3 4 5"},
        {At(2005y / January / 9, 7h + 8min + 9s), "y yy yyyyy MM dd HH hh mm ss", "5 05 02005 01 09 07 07 08 09"},
        {afternoon, "MMM MMMM ddd dddd", "May May Wed Wednesday"},
        {At(2024y / September / 29, 0s), "dddd, dd MMMM yyyy", "Sunday, 29 September 2024"},
        {afternoon, "f ff fff ffffff fffffff", "1 12 123 123456 1234567"},
        {At(2024y / May / 1, 5s + 120ms), "ss.FFF|ss.FFFFFFF", "05.12|05.12"},
        {At(2024y / May / 1, 5s), "ss.FFF", "05"},
        {afternoon, "K z zz zzz", "Z +0 +00 +00:00"},
        {afternoon, "'yyyy' \"MM\" \\d %d", "yyyy MM d 1"},
        {afternoon, "[HH|mm] #d!", "[15|04] #1!"},
        {At(1969y / December / 31, 23h + 59min + 59s + 500ms), "o", "1969-12-31T23:59:59.5000000Z"},
        {At(2024y / February / 29, 0s), "yyyy-MM-dd", "2024-02-29"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(FormatDateTime(c.value, c.format), c.expected) << "pattern \"" << c.format << "\"";
    }
}

TEST(DateTimeTest, OffsetTimesShowTheClockTimeAndTheirOffset) {
    const DateTime utc = At(2024y / May / 1, 10h);
    // The first value is the UTC instant and the second the offset added for display, so 10:00
    // shows as 12:00.
    const DateTimeOffset east{utc, 2h};
    // The parentheses make the minutes negative as well; without them the offset would be -4:30.
    const DateTimeOffset west{utc, -(5h + 30min)};
    // 23:00 plus two hours passes midnight, so the date has to move to 2 May as well.
    const DateTimeOffset lateEast{At(2024y / May / 1, 23h), 2h};

    EXPECT_EQ(FormatDateTime(east, "o"), "2024-05-01T12:00:00.0000000+02:00");
    EXPECT_EQ(FormatDateTime(east, "s"), "2024-05-01T12:00:00");
    // The u pattern goes back to UTC, where s shows the shifted clock time.
    EXPECT_EQ(FormatDateTime(east, "u"), "2024-05-01 10:00:00Z");
    EXPECT_EQ(FormatDateTime(east, "K|z|zz|zzz"), "+02:00|+2|+02|+02:00");
    EXPECT_EQ(FormatDateTime(west, "o"), "2024-05-01T04:30:00.0000000-05:30");
    // z and zz show the hours alone: the 30 minutes are dropped and not rounded to -6.
    EXPECT_EQ(FormatDateTime(west, "z|zz|zzz"), "-5|-05|-05:30");
    EXPECT_EQ(FormatDateTime(lateEast, "o"), "2024-05-02T01:00:00.0000000+02:00");
    // A zero offset is still written as +00:00, while a plain DateTime gets Z.
    EXPECT_EQ(FormatDateTime(DateTimeOffset{utc, 0min}, "o"), "2024-05-01T10:00:00.0000000+00:00");
}

TEST(DateTimeTest, DateConverterWritesAndReadsCalendarDates) {
    // The time of day is dropped, so one minute before midnight still belongs to 1 May.
    EXPECT_EQ(OpenAPIDateConverter::Write(At(2024y / May / 1, 23h + 59min)), "2024-05-01");
    EXPECT_EQ(OpenAPIDateConverter::Read("2024-02-29"), DateTime{sys_days{2024y / February / 29}});
    EXPECT_EQ(OpenAPIDateConverter::Read("1999-12-31"), DateTime{sys_days{1999y / December / 31}});

    // Days and months that do not exist, fields of the wrong width, other separators, surrounding
    // blanks, a sign and trailing text are all refused. 9999-12-31 is a real date but is refused
    // too; a 64-bit count of nanoseconds from 1970 ends in the year 2262.
    const std::string_view invalid[] = {
        "2023-02-29", "2024-04-31",  "2024-13-01",  "2024-00-10", "2024-01-00",       "2024-1-01", "24-01-01",
        "2024/01/01", " 2024-01-01", "2024-01-01 ", "+024-01-01", "2024-01-01T00:00", "",          "9999-12-31",
    };
    for (std::string_view text : invalid) {
        EXPECT_EQ(OpenAPIDateConverter::Read(text), std::nullopt) << "text \"" << text << "\"";
    }
}

}  // namespace
