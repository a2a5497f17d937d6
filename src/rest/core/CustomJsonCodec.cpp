#include "rest/core/CustomJsonCodec.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/engine/Exceptions.h"
#include "rest/core/ClientUtils.h"

namespace Com::Nortaq::ZDClient::Client {

namespace {

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Matches "Content-Disposition=" ... "filename=" then an optional quote, a
// name of no quotes or blanks and an optional quote at the very end (the
// last "filename=" that fits, as a greedy pattern would find it).
std::optional<std::string> FileNameOf(const std::string& text) {
    const std::string lower = Lower(text);
    constexpr std::string_view kStart = "content-disposition=";
    constexpr std::string_view kKey = "filename=";
    if (!lower.starts_with(kStart)) return std::nullopt;
    for (std::size_t at = lower.rfind(kKey); at != std::string::npos && at >= kStart.size();
         at = at == 0 ? std::string::npos : lower.rfind(kKey, at - 1)) {
        std::string_view rest = std::string_view(text).substr(at + kKey.size());
        if (!rest.empty() && IsQuote(rest.front())) rest.remove_prefix(1);
        if (!rest.empty() && IsQuote(rest.back())) rest.remove_suffix(1);
        if (!rest.empty() && std::none_of(rest.begin(), rest.end(), [](char c) { return IsQuote(c) || IsBlank(c); }))
            return std::string(rest);
    }
    return std::nullopt;
}

// The download's file name from a "Content-Disposition" header: its last
// path part, without quotes. A name that would leave the folder or name the
// folder itself is refused.
std::optional<std::string> DownloadName(const http::Headers& headers) {
    for (const http::Header& header : headers) {
        std::optional<std::string> given = FileNameOf(header.name + "=" + header.value);
        if (!given) continue;
        std::string name = *given;
        std::erase_if(name, [](char c) { return c == '"' || c == '\''; });
        name = ClientUtils::SanitizeFilename(name);
        if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) {
            throw std::runtime_error("The download's file name \"" + *given + "\" is refused");
        }
        return name;
    }
    return std::nullopt;
}

}  // namespace

const std::string& CustomJsonCodec::ContentType() const {
    static const std::string kContentType = "application/json";
    return kContentType;
}

void CustomJsonCodec::SetContentType(const std::string&) {
    throw engine::InvalidOperationException("Not allowed to set content type.");
}

std::map<std::string, json::Value> CustomJsonCodec::ReadObject(const http::RestResponse& reply) {
    json::Result<json::Value> document = json::Read<json::Value>(reply.Content());
    if (!document) throw ApiException(500, document.error());
    if (!document->is_object())
        throw ApiException(500, std::string("expected an object, found ") + document->type_name());
    std::map<std::string, json::Value> members;
    for (auto it = document->begin(); it != document->end(); ++it) members.emplace(it.key(), *it);
    return members;
}

std::shared_ptr<Stream> CustomJsonCodec::ToStream(const http::RestResponse& reply) const {
    if (!reply.headers.empty()) {
        if (std::optional<std::string> name = DownloadName(reply.headers)) {
            std::filesystem::path folder = configuration_ && !configuration_->TempFolderPath().empty()
                                               ? std::filesystem::path(configuration_->TempFolderPath())
                                               : std::filesystem::temp_directory_path();
            std::filesystem::path file = folder / *name;
            {
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                out.write(reply.RawBytes.data(), static_cast<std::streamsize>(reply.RawBytes.size()));
                if (!out) throw std::runtime_error("Could not write the download to " + file.string());
            }
            return std::make_shared<FileStream>(file);
        }
    }
    return std::make_shared<MemoryStream>(reply.RawBytes);
}

}  // namespace Com::Nortaq::ZDClient::Client
