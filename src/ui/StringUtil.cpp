/*
 * Splits text into trimmed lines and strips white space that may be several bytes long. The
 * splitter hands each line to Trim, which removes one character at a time, first from the front
 * and then from the back, using the byte lengths the two helpers report. Trim returns a view into
 * the caller's text, which must outlive it, while the split lines are copies.
 */
#include "ui/StringUtil.h"

#include <array>

namespace {
// The length of the white space character that starts text, 0 when it does
// not start with one: ASCII white space and the Unicode spaces in UTF-8.
std::size_t LeadingSpace(std::string_view text) {
    if (text.empty()) return 0;
    char c = text.front();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') return 1;
    static constexpr std::array<std::string_view, 17> kUnicode = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
        "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE3\x80\x80"};
    for (std::string_view space : kUnicode) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

// Tries the last one, two and three bytes, and accepts a tail only when all of it is one space
// character. For text ending in C2 A0 the single byte A0 fails, then both bytes match and the
// result is 2.
std::size_t TrailingSpace(std::string_view text) {
    for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
        std::string_view tail = text.substr(text.size() - length);
        if (LeadingSpace(tail) == length) return length;
    }
    return 0;
}

}  // namespace

std::string_view StringUtil::Trim(std::string_view text) {
    while (std::size_t n = LeadingSpace(text)) text.remove_prefix(n);
    while (std::size_t n = TrailingSpace(text)) text.remove_suffix(n);
    return text;
}

std::vector<std::string> StringUtil::TokenizeNewlineSeparated(std::string_view text) {
    std::vector<std::string> pieces;
    // "\r\n", "\r" and "\n" each end a line.
    std::size_t begin = 0;
    // Runs one step past the last character so that a final line without a line end is taken too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        bool end = i == text.size() || text[i] == '\n' || text[i] == '\r';
        if (!end) continue;
        std::string_view piece = Trim(text.substr(begin, i - begin));
        if (!piece.empty()) pieces.emplace_back(piece);
        // Counts the pair as one line end: in "a\r\nb" it is found at 1, and the next line begins
        // at 3.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    return pieces;
}
