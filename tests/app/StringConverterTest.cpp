#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/StringConverter.h"

namespace {

TEST(StringConverterTest, EncodesUtf8InStandardBase64AndBack) {
    struct Case {
        std::string text;
        std::string base64;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"\xC3\xA5 \xE2\x82\xAC", "w6Ug4oKs"},
                          {"\xFF\xFE>?", "//4+Pw=="}};
    for (const Case& c : cases) {
        EXPECT_EQ(StringConverter::Base64Encode(c.text), c.base64);
        EXPECT_EQ(StringConverter::Base64Decode(c.base64), std::optional<std::string>(c.text)) << c.base64;
    }
}

TEST(StringConverterTest, DecodingSomethingElseGivesNone) {
    for (const char* text : {"Zg=", "Z===", "Zm9*", "=Zm9", "Zg==Zg==x"}) {
        EXPECT_EQ(StringConverter::Base64Decode(text), std::nullopt) << text;
    }
}

}  // namespace
