#include "platform/http/Transfer.h"

#include <string>
#include <string_view>

#include "platform/http/ConnectionPool.h"

namespace http::detail {

namespace {

// How long one wait for socket activity may last; a cancellation wakes it
// sooner and libcurl shortens it for its own timers (the time-out).
constexpr int kWaitMilliseconds = 1000;

// What the transfer callbacks fill in.
struct Exchange {
    CancelSignal* cancel = nullptr;
    Headers headers;
    std::string body;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Exchange*>(user)->body.append(data, size * count);
    return size * count;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// libcurl hands over one header line per call, status lines included.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* exchange = static_cast<Exchange*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new answer begins; an interim one (100 Continue) leaves no headers.
        exchange->headers.clear();
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        exchange->headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Exchange*>(user)->cancel->IsRaised() ? 1 : 0;
}

bool IsTokenChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A header line may not smuggle in further headers or a second request.
// The texts name no value: a value may be a secret.
std::string CheckHeaders(const Request& request) {
    for (const Header& header : request.headers) {
        if (header.name.empty()) return "A header has no name";
        for (char c : header.name) {
            if (!IsTokenChar(static_cast<unsigned char>(c)))
                return "A header name holds a character names may not hold";
        }
        if (HasLineBreak(header.value)) return "The value of header \"" + header.name + "\" holds a line break";
    }
    if (HasLineBreak(request.userAgent)) return "The user agent holds a line break";
    return {};
}

bool HasHeader(const Headers& headers, std::string_view name) {
    for (const Header& header : headers) {
        if (SameHeaderName(header.name, name)) return true;
    }
    return false;
}

class HeaderList {
public:
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(list_); }

    void Add(const std::string& line) {
        if (curl_slist* next = curl_slist_append(list_, line.c_str())) list_ = next;
    }
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

// The request's header lines as libcurl takes them: "Name;" sends an empty
// value, "Name:" drops a header libcurl would add by itself.
void BuildHeaders(const Request& request, bool sendsBody, HeaderList& lines) {
    for (const Header& header : request.headers) {
        if (request.body && SameHeaderName(header.name, "Content-Type")) continue;
        lines.Add(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    if (request.body && !request.body->mediaType.empty()) {
        lines.Add("Content-Type: " + request.body->mediaType);
    } else if (sendsBody && !HasHeader(request.headers, "Content-Type")) {
        lines.Add("Content-Type:");  // libcurl would call an empty body a form
    }
    // Waiting for "100 Continue" costs a round trip, or a second with servers
    // that never send it.
    if (!HasHeader(request.headers, "Expect")) lines.Add("Expect:");
}

class Options {
public:
    explicit Options(CURL* easy) : easy_(easy) {}

    template <typename V>
    void Set(CURLoption option, V value) {
        if (code_ == CURLE_OK) code_ = curl_easy_setopt(easy_, option, value);
    }
    CURLcode code() const { return code_; }

private:
    CURL* easy_;
    CURLcode code_ = CURLE_OK;
};

void SetMethod(Options& options, const Request& request, bool sendsBody) {
    if (request.method == Method::Head) {
        options.Set(CURLOPT_NOBODY, 1L);
    } else if (sendsBody) {
        const std::string* data = request.body ? &request.body->data : nullptr;
        options.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data ? data->size() : 0));
        options.Set(CURLOPT_POSTFIELDS, data ? data->data() : "");
        options.Set(CURLOPT_CUSTOMREQUEST, MethodName(request.method));
    } else if (request.method == Method::Get) {
        options.Set(CURLOPT_HTTPGET, 1L);
    } else {
        options.Set(CURLOPT_CUSTOMREQUEST, MethodName(request.method));
    }
}

Response Failure(std::string error) {
    Response response;
    response.error = std::move(error);
    return response;
}

}  // namespace

std::shared_ptr<CancelSignal> CancelSignal::Watch(const engine::CancellationToken& token) {
    auto signal = std::make_shared<CancelSignal>();
    token.Register([weak = std::weak_ptr<CancelSignal>(signal)] {
        if (auto alive = weak.lock()) alive->Raise();
    });
    return signal;
}

void CancelSignal::Raise() {
    raised_ = true;
    std::lock_guard lock(mutex_);
    if (multi_ != nullptr) curl_multi_wakeup(multi_);
}

void CancelSignal::Attach(CURLM* multi) {
    std::lock_guard lock(mutex_);
    multi_ = multi;
}

void CancelSignal::Detach() {
    std::lock_guard lock(mutex_);
    multi_ = nullptr;
}

std::optional<Response> Transfer::Run(const Request& request, CancelSignal* cancel) {
    if (std::string problem = CheckHeaders(request); !problem.empty()) return Failure(std::move(problem));
    if (cancel != nullptr && cancel->IsRaised()) return std::nullopt;

    const std::string url = request.url.ToString();
    const bool sendsBody =
        request.method != Method::Head && (request.body || request.method == Method::Post ||
                                           request.method == Method::Put || request.method == Method::Patch);
    Exchange exchange;
    exchange.cancel = cancel;
    HeaderList headerLines;
    BuildHeaders(request, sendsBody, headerLines);
    char errorText[CURL_ERROR_SIZE] = {};

    ConnectionPool& pool = ConnectionPool::Instance();
    CurlHandles handles = pool.Acquire();
    Options options(handles.easy);
    options.Set(CURLOPT_URL, url.c_str());
    options.Set(CURLOPT_PROTOCOLS_STR, "http,https");  // an address from outside may not read local files
    options.Set(CURLOPT_NOSIGNAL, 1L);
    options.Set(CURLOPT_ERRORBUFFER, errorText);
    options.Set(CURLOPT_WRITEFUNCTION, &OnBody);
    options.Set(CURLOPT_WRITEDATA, &exchange);
    options.Set(CURLOPT_HEADERFUNCTION, &OnHeader);
    options.Set(CURLOPT_HEADERDATA, &exchange);
    if (cancel != nullptr) {
        // Only a transfer that can be cancelled needs the progress ticks.
        options.Set(CURLOPT_NOPROGRESS, 0L);
        options.Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
        options.Set(CURLOPT_XFERINFODATA, &exchange);
    }
    options.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count() > 0 ? request.timeout.count() : 0));
    options.Set(CURLOPT_HTTPHEADER, headerLines.get());
    SetMethod(options, request, sendsBody);
    if (!request.userAgent.empty()) options.Set(CURLOPT_USERAGENT, request.userAgent.c_str());
    if (!request.proxy.empty()) options.Set(CURLOPT_PROXY, request.proxy.c_str());
    if (const auto& certificate = request.clientCertificate) {
        options.Set(CURLOPT_SSLCERT, certificate->file.c_str());
        options.Set(CURLOPT_SSLCERTTYPE, certificate->type.c_str());
        if (!certificate->keyFile.empty()) options.Set(CURLOPT_SSLKEY, certificate->keyFile.c_str());
        if (!certificate->password.empty()) options.Set(CURLOPT_KEYPASSWD, certificate->password.c_str());
    }
    if (!request.reuseConnection) {
        options.Set(CURLOPT_FRESH_CONNECT, 1L);
        options.Set(CURLOPT_FORBID_REUSE, 1L);
    }
    if (options.code() != CURLE_OK) {
        pool.Release(handles);
        return Failure(curl_easy_strerror(options.code()));
    }

    // The transfer is driven here rather than by curl_easy_perform so that a
    // cancellation can wake the wait at once.
    if (cancel != nullptr) cancel->Attach(handles.multi);
    curl_multi_add_handle(handles.multi, handles.easy);
    bool done = false;
    CURLcode result = CURLE_OK;
    std::string driveError;
    while (true) {
        int running = 0;
        CURLMcode code = curl_multi_perform(handles.multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(handles.multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handles.easy) {
                done = true;
                result = message->data.result;
            }
        }
        if (done) break;
        if (code == CURLM_OK && running == 0) code = CURLM_INTERNAL_ERROR;
        if (code == CURLM_OK) code = curl_multi_poll(handles.multi, nullptr, 0, kWaitMilliseconds, nullptr);
        if (code != CURLM_OK) {
            driveError = curl_multi_strerror(code);
            break;
        }
        if (cancel != nullptr && cancel->IsRaised()) break;
    }
    long status = 0;
    curl_easy_getinfo(handles.easy, CURLINFO_RESPONSE_CODE, &status);
    // Removing an unfinished transfer aborts it and closes its connection.
    curl_multi_remove_handle(handles.multi, handles.easy);
    if (cancel != nullptr) cancel->Detach();
    pool.Release(handles);

    if (cancel != nullptr && cancel->IsRaised() && !(done && result == CURLE_OK)) return std::nullopt;
    if (!done) return Failure(driveError);
    if (result != CURLE_OK) return Failure(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));

    Response response;
    response.status = static_cast<int>(status);
    response.headers = std::move(exchange.headers);
    response.body = std::move(exchange.body);
    return response;
}

}  // namespace http::detail
