/*
 * Writes files by way of a temporary one and reads them back whole. Write fills and flushes the
 * temporary file, then renames it over the target; a failure on the way removes it and leaves the
 * target alone. A test limit kept in Faults() can cut a write short, and that path deliberately
 * leaves the temporary file behind.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace engine {

namespace {
struct Fault {
    std::optional<std::size_t> interruptAfter;
};

Fault& Faults() {
    static ResettableStatic<Fault> fault;
    return fault.Get();
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    // write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts 4 further
    // on with 6 left. EINTR means nothing was written, so the same piece is tried again.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

// The limit stays in force for later writes until it is set to nullopt.
void AtomicFile::InterruptWritesAfterForTest(std::optional<std::size_t> bytes) {
    Faults().interruptAfter = bytes;
}

bool AtomicFile::Write(const std::string& path, const std::string& content) {
    std::filesystem::path target(path);
    std::error_code ec;
    // The error code is not examined: if the folder is missing, the open below fails and logs.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string temp = path + std::string(kTempSuffix);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Couldn't write " + temp + ": " + std::strerror(errno));
        return false;
    }
    std::size_t size = content.size();
    bool interrupted = false;
    // A limit of 3 cuts a 10-byte text to 3 bytes; a limit of 10 or more lets it through whole.
    if (Faults().interruptAfter && *Faults().interruptAfter < size) {
        size = *Faults().interruptAfter;
        interrupted = true;
    }
    // The flush must precede the rename, or a crash could leave the new name on content that never
    // reached the disk.
    bool ok = WriteAll(fd, content.data(), size) && (interrupted || ::fsync(fd) == 0);
    // Saved now because close may overwrite errno before it is logged.
    int error = errno;
    ::close(fd);
    if (interrupted) return false;
    if (!ok) {
        Log::Error("Couldn't write " + temp + ": " + std::strerror(error));
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Couldn't replace " + path + ": " + std::strerror(errno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace engine
