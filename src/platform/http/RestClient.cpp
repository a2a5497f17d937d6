#include "platform/http/RestClient.h"

#include <chrono>
#include <random>

namespace http {

namespace {

// A boundary that no part's bytes contain.
std::string NewBoundary(const RestRequest& request) {
    static constexpr char kHex[] = "0123456789abcdef";
    thread_local std::mt19937_64 random{std::random_device{}()};
    while (true) {
        std::string boundary = "----RestBoundary";
        for (int i = 0; i < 24; ++i) boundary += kHex[random() & 0xF];
        bool clash = false;
        for (const FilePart& file : request.files()) {
            std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
            if (bytes.find(boundary) != std::string_view::npos) clash = true;
        }
        for (const Parameter& parameter : request.parameters()) {
            if (parameter.value.find(boundary) != std::string::npos) clash = true;
        }
        if (!clash) return boundary;
    }
}

// A name or file name inside a quoted multipart header value.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\r' || c == '\n') continue;
        quoted += c;
    }
    return quoted + "\"";
}

Body Multipart(const RestRequest& request) {
    const std::string boundary = NewBoundary(request);
    std::string data;
    for (const Parameter& parameter : request.parameters()) {
        if (parameter.kind != ParameterKind::GetOrPost) continue;
        data += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + Quoted(parameter.name) + "\r\n\r\n" +
                parameter.value + "\r\n";
    }
    for (const FilePart& file : request.files()) {
        data += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + Quoted(file.name) +
                "; filename=" + Quoted(file.fileName) + "\r\nContent-Type: application/octet-stream\r\n\r\n";
        data.append(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        data += "\r\n";
    }
    data += "--" + boundary + "--\r\n";
    return Body{std::move(data), "multipart/form-data; boundary=" + boundary};
}

std::string MediaTypeOf(const Headers& headers) {
    for (const Header& header : headers) {
        if (!SameHeaderName(header.name, "Content-Type")) continue;
        std::string_view type = header.value;
        type = type.substr(0, type.find(';'));
        while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
        std::string lower(type);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }
    return {};
}

}  // namespace

Request RestClient::ToHttpRequest(const RestRequest& request) const {
    Request wire;
    wire.method = request.method();
    wire.url = Url(baseUrl_, request.resource());
    std::vector<std::pair<std::string, std::string>> form;
    for (const Parameter& parameter : request.parameters()) {
        switch (parameter.kind) {
            case ParameterKind::UrlSegment:
                wire.url.Segment(parameter.name, parameter.value);
                break;
            case ParameterKind::QueryString:
                wire.url.Query(parameter.name, parameter.value);
                break;
            case ParameterKind::HttpHeader:
                wire.headers.push_back({parameter.name, parameter.value});
                break;
            case ParameterKind::RequestBody:
                wire.body = Body{parameter.value, parameter.mediaType};
                break;
            case ParameterKind::GetOrPost:
                form.emplace_back(parameter.name, parameter.value);
                break;
        }
    }
    if (!request.files().empty()) {
        wire.body = Multipart(request);
    } else if (!wire.body && !form.empty()) {
        wire.body = Body::Form(form);
    }
    if (!request.cookies().empty()) {
        std::string cookies = CookieHeader(request.cookies());
        if (!cookies.empty()) wire.headers.push_back({"Cookie", std::move(cookies)});
    }
    wire.timeout = options_.timeout;
    wire.proxy = options_.proxy;
    if (options_.userAgent) wire.userAgent = *options_.userAgent;
    wire.clientCertificate = options_.clientCertificate;
    return wire;
}

void RestClient::Fill(RestResponse& reply, Response response) {
    reply.StatusCode = response.status;
    reply.ContentType = MediaTypeOf(response.headers);
    reply.cookies = CookiesOf(response.headers, std::chrono::system_clock::now());
    reply.headers = std::move(response.headers);
    reply.RawBytes = std::move(response.body);
    if (response.status == 0) reply.ErrorMessage = response.error.empty() ? "No answer" : response.error;
}

}  // namespace http
