#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <future>
#include <stdexcept>

namespace testsupport {

namespace {

// A route that blocks longer than this is a test fault; the connection ends.
constexpr int kIoTimeoutMilliseconds = 10000;

// Serves one accepted socket to httplib and keeps every byte handed over,
// so that a request's head can be read as it was sent (httplib sorts the
// headers it parses by name). httplib reads a request line and its headers
// byte by byte and a body to its length, so nothing of the next request on
// a kept-alive connection is handed over early.
class RecordingStream final : public httplib::Stream {
public:
    RecordingStream(int socket, int stopEvent) : socket_(socket), stopEvent_(stopEvent) {}

    bool is_readable() const override { return offset_ < buffer_.size() || Wait(POLLIN, kIoTimeoutMilliseconds); }
    bool is_writable() const override { return Wait(POLLOUT, kIoTimeoutMilliseconds); }

    ssize_t read(char* ptr, size_t size) override {
        if (offset_ == buffer_.size()) {
            if (!Wait(POLLIN, kIoTimeoutMilliseconds)) return -1;
            buffer_.resize(4096);
            ssize_t received = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
            buffer_.resize(received > 0 ? static_cast<size_t>(received) : 0);
            offset_ = 0;
            if (received <= 0) return received;
        }
        size_t count = std::min(size, buffer_.size() - offset_);
        std::memcpy(ptr, buffer_.data() + offset_, count);
        offset_ += count;
        consumed_.append(ptr, count);
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        size_t sent = 0;
        while (sent < size) {
            if (!Wait(POLLOUT, kIoTimeoutMilliseconds)) return -1;
            ssize_t written = ::send(socket_, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return -1;
            sent += static_cast<size_t>(written);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
    socket_t socket() const override { return socket_; }

    // Waits for the next request of a kept-alive connection; false once the
    // server stops. A closed connection reads as the end of the next request.
    bool WaitForRequest() const { return offset_ < buffer_.size() || Wait(POLLIN, -1); }
    void BeginRequest() { consumed_.clear(); }
    const std::string& consumed() const { return consumed_; }

private:
    // False on time-out, on error and once the server stops.
    bool Wait(short events, int timeoutMilliseconds) const {
        pollfd fds[2] = {{socket_, events, 0}, {stopEvent_, POLLIN, 0}};
        while (true) {
            int ready = ::poll(fds, 2, timeoutMilliseconds);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0 || fds[1].revents != 0) return false;
            return fds[0].revents != 0;
        }
    }

    template <typename Query>
    void Address(Query query, std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        if (query(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
        ip = text;
        port = ntohs(address.sin_port);
    }

    int socket_;
    int stopEvent_;
    std::vector<char> buffer_;
    size_t offset_ = 0;
    std::string consumed_;
};

thread_local RecordingStream* tStream = nullptr;

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The header lines of a raw request head, in order.
std::vector<std::pair<std::string, std::string>> ParseHeaders(std::string_view raw) {
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t end = raw.find("\r\n\r\n");
    std::size_t line = raw.find("\r\n");
    if (end == std::string_view::npos || line == std::string_view::npos) return headers;
    while (line < end) {
        std::size_t start = line + 2;
        line = raw.find("\r\n", start);
        std::string_view text = raw.substr(start, line - start);
        std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) continue;
        headers.emplace_back(std::string(text.substr(0, colon)), std::string(TrimSpace(text.substr(colon + 1))));
    }
    return headers;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> query;
    std::size_t mark = target.find('?');
    if (mark == std::string::npos) return query;
    std::string_view rest(target);
    rest.remove_prefix(mark + 1);
    while (!rest.empty()) {
        std::size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        std::size_t eq = pair.find('=');
        std::string name(pair.substr(0, eq));
        std::string value(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        query.emplace_back(httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true));
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return query;
}

}  // namespace

std::vector<std::string> ReceivedRequest::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : headers) {
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            values.push_back(value);
        }
    }
    return values;
}

// httplib's server with its connection loop replaced: each connection is
// served through a RecordingStream, kept alive as long as the client likes,
// and ended at once when the server stops (httplib's own loop would wait out
// its keep-alive time-out).
class LoopbackServer::Server : public httplib::Server {
public:
    Server(int stopEvent, std::atomic<int>& connections) : stopEvent_(stopEvent), connections_(connections) {}

private:
    bool process_and_close_socket(socket_t socket) override {
        ++connections_;
        int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        RecordingStream stream(socket, stopEvent_);
        tStream = &stream;
        while (stream.WaitForRequest()) {
            stream.BeginRequest();
            bool closed = false;
            if (!process_request(stream, false, closed, nullptr) || closed) break;
        }
        tStream = nullptr;
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return true;
    }

    int stopEvent_;
    std::atomic<int>& connections_;
};

LoopbackServer::LoopbackServer() {
    stopEvent_ = ::eventfd(0, EFD_CLOEXEC);
    if (stopEvent_ < 0) throw std::runtime_error("eventfd failed");
    server_ = std::make_unique<Server>(stopEvent_, connections_);
    server_->set_tcp_nodelay(true);
}

LoopbackServer::~LoopbackServer() {
    Stop();
    ::close(stopEvent_);
}

LoopbackServer& LoopbackServer::Route(const std::string& method, const std::string& pattern, Handler handler) {
    auto recorded = [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest request;
        request.method = req.method;
        request.target = req.target;
        request.path = req.path;
        request.query = ParseQuery(req.target);
        request.headers = ParseHeaders(tStream != nullptr ? tStream->consumed() : std::string());
        request.body = req.body;
        request.remotePort = req.remote_port;
        Record(std::move(request));
        handler(req, res);
    };
    if (method == "GET") {
        server_->Get(pattern, recorded);
    } else if (method == "POST") {
        server_->Post(pattern, recorded);
    } else if (method == "PUT") {
        server_->Put(pattern, recorded);
    } else if (method == "PATCH") {
        server_->Patch(pattern, recorded);
    } else if (method == "DELETE") {
        server_->Delete(pattern, recorded);
    } else if (method == "OPTIONS") {
        server_->Options(pattern, recorded);
    } else {
        throw std::invalid_argument("LoopbackServer has no routes for method " + method);
    }
    return *this;
}

void LoopbackServer::Start() {
    if (started_) return;
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LoopbackServer could not bind a port");
    // httplib asks for its task queue once it counts as running, so from
    // then on stop() takes effect; before that it would be lost.
    auto running = std::make_shared<std::promise<void>>();
    std::future<void> ready = running->get_future();
    server_->new_task_queue = [running] {
        running->set_value();
        return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
    };
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    ready.wait();
    started_ = true;
}

void LoopbackServer::Stop() {
    if (!started_) return;
    started_ = false;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(stopEvent_, &one, sizeof(one));
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string LoopbackServer::RefusingUrl() {
    // A port a server listened on a moment ago: free now, and the kernel
    // does not hand the same port out again at once.
    LoopbackServer server;
    server.Start();
    std::string url = server.Url();
    server.Stop();
    return url;
}

std::vector<ReceivedRequest> LoopbackServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void LoopbackServer::Record(ReceivedRequest request) {
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(request));
}

}  // namespace testsupport
