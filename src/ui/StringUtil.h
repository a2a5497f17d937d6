#pragma once

#include <string>
#include <string_view>
#include <vector>

class StringUtil {
public:
    // The lines of a text, whatever its line ends ("\r\n", "\r" or "\n"),
    // each trimmed of white space at both ends; empty lines are left out.
    static std::vector<std::string> TokenizeNewlineSeparated(std::string_view text);
    // The text without its white space at both ends.
    static std::string_view Trim(std::string_view text);
};
