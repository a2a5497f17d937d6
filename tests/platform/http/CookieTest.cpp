/*
 * Checks how cookies are read from Set-Cookie headers and written back into a Cookie header. The
 * parser is given the current time as an argument, so expiry is tested against a fixed instant.
 * Parsed and expected cookies are both turned into text by Describe and compared as strings, which
 * covers the cookie's fields in one comparison. The Named helpers build the expected cookies,
 * starting from defaults and changing only what a row is about.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/Cookie.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Fixed so that relative ages give the same expiry on every run, and so that the Expires texts in
// the table lie a known distance before or after it.
const system_clock::time_point kNow = sys_days{2024y / May / 1} + 10h;

// Every field in one line, so a failing row shows all that differs.
std::string Describe(const std::optional<http::Cookie>& cookie) {
    // A header that gives no cookie gets a text of its own, so it can never compare equal to a
    // parsed cookie.
    if (!cookie) return "absent";
    std::ostringstream text;
    text << "name=" << cookie->name << " value=" << cookie->value << " path=" << cookie->path
         << " domain=" << cookie->domain << " comment=" << cookie->comment << " commentUri=" << cookie->commentUri
         << " discard=" << cookie->discard << " expired=" << cookie->expired << " expires=";
    if (cookie->expires) {
        // Written relative to kNow to keep a mismatch readable: one hour ahead prints as "3600s
        // from now" and a day ago as "-86400s from now".
        text << duration_cast<seconds>(*cookie->expires - kNow).count() << "s from now";
    } else {
        text << "none";
    }
    text << " httpOnly=" << cookie->httpOnly << " port=" << cookie->port << " secure=" << cookie->secure
         << " version=" << cookie->version;
    return text.str();
}

http::Cookie Named(std::string name, std::string value) {
    http::Cookie cookie;
    cookie.name = std::move(name);
    cookie.value = std::move(value);
    return cookie;
}

// Takes a function that edits the cookie, so a table row can set a few fields inside an
// initialiser.
template <typename Change>
http::Cookie Named(std::string name, std::string value, Change change) {
    http::Cookie cookie = Named(std::move(name), std::move(value));
    change(cookie);
    return cookie;
}

struct SetCookieCase {
    std::string_view header;
    std::optional<http::Cookie> expected;
};

TEST(CookieTest, ReadsSetCookieHeaders) {
    // Only the first equals sign separates name from value, so "pair=b=c" has the value "b=c".
    // Attributes that are unknown, unreadable or too large for a number are skipped and the cookie
    // is kept with its defaults. Without a name or without an equals sign there is no cookie at
    // all.
    const SetCookieCase cases[] = {
        {"session=abc123", Named("session", "abc123")},
        {"  id = 42 ; Path=/api; Domain=.example.com; HttpOnly; Secure", Named("id", "42",
                                                                               [](http::Cookie& c) {
                                                                                   // The blanks around the name and the value are
                                                                                   // dropped, and the leading dot of the domain is
                                                                                   // kept.
                                                                                   c.path = "/api";
                                                                                   c.domain = ".example.com";
                                                                                   c.httpOnly = true;
                                                                                   c.secure = true;
                                                                               })},
        {"lang=\"en US\"; path=/; SECURE; httponly", Named("lang", "en US",
                                                           [](http::Cookie& c) {
                                                               // Attribute names match in any case, and the quotes
                                                               // around the value are not part of it.
                                                               c.path = "/";
                                                               c.secure = true;
                                                               c.httpOnly = true;
                                                           })},
        {"empty=", Named("empty", "")},
        {"pair=b=c", Named("pair", "b=c")},
        {"t=x; Expires=Wed, 01 May 2024 11:00:00 GMT", Named("t", "x", [](http::Cookie& c) { c.expires = kNow + 1h; })},
        {"t=x; expires=Tue, 30 Apr 2024 10:00:00 GMT", Named("t", "x",
                                                             [](http::Cookie& c) {
                                                                 // An expired cookie is still returned, marked as
                                                                 // expired and with its time kept, so that a caller
                                                                 // can act on it.
                                                                 c.expires = kNow - 24h;
                                                                 c.expired = true;
                                                             })},
        {"t=x; Max-Age=60", Named("t", "x", [](http::Cookie& c) { c.expires = kNow + 60s; })},
        {"t=x; max-age=0", Named("t", "x",
                                 [](http::Cookie& c) {
                                     // An age of zero expires at this very moment, and that
                                     // already counts as expired.
                                     c.expires = kNow;
                                     c.expired = true;
                                 })},
        {"t=x; Max-Age=-5", Named("t", "x",
                                  [](http::Cookie& c) {
                                      // A negative age is accepted and puts the expiry in the
                                      // past.
                                      c.expires = kNow - 5s;
                                      c.expired = true;
                                  })},
        // Max-Age wins over Expires, whichever comes first.
        {"t=x; Expires=Tue, 30 Apr 2024 10:00:00 GMT; Max-Age=60",
         Named("t", "x", [](http::Cookie& c) { c.expires = kNow + 60s; })},
        {"t=x; Max-Age=60; Expires=Tue, 30 Apr 2024 10:00:00 GMT",
         Named("t", "x", [](http::Cookie& c) { c.expires = kNow + 60s; })},
        {"t=x; Expires=soon; Max-Age=later; Version=one", Named("t", "x")},
        {"t=x; Max-Age=99999999999999999999", Named("t", "x")},
        {"v=1; Comment=\"for tests\"; CommentURL=\"http://example.com/why\"; Discard; Port=\"80,8080\"; Version=1",
         Named("v", "1",
               [](http::Cookie& c) {
                   // Quotes are removed from attribute values too, and the comma inside the quoted
                   // port list does not split it.
                   c.comment = "for tests";
                   c.commentUri = "http://example.com/why";
                   c.discard = true;
                   c.port = "80,8080";
                   c.version = 1;
               })},
        {"t=x; SameSite=Lax; Priority=High; Partitioned", Named("t", "x")},
        {"=orphan", std::nullopt},
        {"  =x; Path=/", std::nullopt},
        {"novalue", std::nullopt},
        {"", std::nullopt},
    };
    for (const SetCookieCase& c : cases) {
        EXPECT_EQ(Describe(http::ParseSetCookie(c.header, kNow)), Describe(c.expected)) << "header: " << c.header;
    }
}

TEST(CookieTest, ExpiryFarBeyondTheClockStaysInTheFuture) {
    auto cookie = http::ParseSetCookie("t=x; Expires=Fri, 31 Dec 9999 23:59:59 GMT", kNow);

    ASSERT_TRUE(cookie && cookie->expires);
    EXPECT_FALSE(cookie->expired);
    // A system clock that counts nanoseconds in 64 bits reaches only about 292 years from its
    // epoch, so converting this expiry directly could overflow and land in the past. The test asks
    // only for a time more than 200 years ahead, which leaves the exact limit open.
    EXPECT_GT(*cookie->expires, kNow + 24h * 365 * 200);
}

TEST(CookieTest, CookiesOfReadsEverySetCookieHeaderInOrder) {
    // Header names match in any case but must match in full, so Set-Cookie2 is not read. The
    // nameless cookie is skipped without stopping the search, and c is still found after it.
    const http::Headers headers = {
        {"Set-Cookie", "a=1"},       {"Content-Type", "text/plain; b=2"},
        {"set-cookie", "=nameless"}, {"SET-COOKIE", "c=3; Path=/"},
        {"Set-Cookie2", "d=4"},
    };

    std::vector<std::string> seen;
    for (const http::Cookie& cookie : http::CookiesOf(headers, kNow)) seen.push_back(Describe(cookie));
    EXPECT_THAT(
        seen, ElementsAre(Describe(Named("a", "1")), Describe(Named("c", "3", [](http::Cookie& c) { c.path = "/"; }))));
}

TEST(CookieTest, CookieHeaderLeavesOutCookiesThatWouldEndEarly) {
    // A semicolon or line break in a name or value would end the cookie early, so such a cookie is
    // left out whole rather than trimmed. Names may not be empty or contain a comma, blank or
    // equals sign either. Values are less strict: "a b,c" passes, and an empty value is written as
    // "j=".
    const std::vector<http::Cookie> cookies = {
        Named("a", "1"),
        Named("", "nameless"),
        Named("x;y", "1"),
        Named("x,y", "1"),
        Named("x y", "1"),
        Named("x=y", "1"),
        Named("line\r\nInjected", "1"),
        Named("b", "2"),
        Named("h", "1; admin=true"),
        Named("i", "line\nbreak"),
        Named("j", ""),
        Named("k", "a b,c"),
    };

    EXPECT_EQ(http::CookieHeader(cookies), "a=1; b=2; j=; k=a b,c");
    EXPECT_EQ(http::CookieHeader({}), "");
    // The separator goes only between cookies that are written, so one dropped at the front leaves
    // no stray "; " behind.
    EXPECT_EQ(http::CookieHeader({Named("bad;", "1"), Named("only", "one")}), "only=one");
}

}  // namespace
