/*
 * Gives the two stream kinds their reads: one copies from memory and moves an index, the other
 * drains an open file, so in both a later read starts where the last one stopped.
 */
#include "rest/core/Stream.h"

#include <iterator>
#include <system_error>

namespace Com::Nortaq::ZDClient::Client {

std::vector<std::uint8_t> MemoryStream::ReadToEnd() {
    // With 5 bytes and a position of 2 this copies the last 3. The position must not pass the
    // size, which SetPosition ensures by clamping; at the end the result is empty.
    std::vector<std::uint8_t> rest(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), bytes_.end());
    position_ = bytes_.size();
    return rest;
}

// path_ is declared before file_, so it is already filled when file_ opens it; the parameter
// itself has been moved from by then.
FileStream::FileStream(std::filesystem::path path) : path_(std::move(path)), file_(path_, std::ios::binary) {
    if (!file_) {
        throw std::filesystem::filesystem_error("Could not open the file", path_,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    }
}

std::vector<std::uint8_t> FileStream::ReadToEnd() {
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> rest((std::istreambuf_iterator<char>(file_)), std::istreambuf_iterator<char>());
    return rest;
}

}  // namespace Com::Nortaq::ZDClient::Client
