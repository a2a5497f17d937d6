#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Com::Nortaq::ZDClient::Client {

// A readable sequence of bytes with a position: an upload's contents, or a
// downloaded file.
class Stream {
public:
    virtual ~Stream() = default;
    // Everything from the current position on; the position moves to the end.
    virtual std::vector<std::uint8_t> ReadToEnd() = 0;
    // The file behind the stream, for streams that read one.
    virtual std::optional<std::filesystem::path> FilePath() const { return std::nullopt; }
};

// Bytes held in memory.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit MemoryStream(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}

    std::vector<std::uint8_t> ReadToEnd() override;
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }
    std::size_t Length() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// A file opened for reading. Opening a file that cannot be read is an error
// (std::filesystem::filesystem_error).
class FileStream : public Stream {
public:
    explicit FileStream(std::filesystem::path path);

    std::vector<std::uint8_t> ReadToEnd() override;
    std::optional<std::filesystem::path> FilePath() const override { return path_; }

private:
    std::filesystem::path path_;
    std::ifstream file_;
};

}  // namespace Com::Nortaq::ZDClient::Client
