#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's content so that a reader sees either the old content or
// the new one, never a mix: the text goes to a temporary file beside it, is
// flushed to disk, and is then renamed over the old file.
class AtomicFile {
public:
    // Ends the name of the temporary file. A write is one call, so a file of
    // that name found between calls is a write cut short by a kill.
    static constexpr std::string_view kTempSuffix = ".tmp";

    // Returns false (with the reason in the log) when the new content could
    // not be written; the old file is then untouched.
    static bool Write(const std::string& path, const std::string& content);

    // Reads a whole file; nullopt when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::string& path);

    // For tests: the next writes stop after this many bytes, as if the process
    // died mid-write (the temporary file is left behind, nothing is renamed).
    static void InterruptWritesAfterForTest(std::optional<std::size_t> bytes);
};

}  // namespace engine
