#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// One request as the loopback server received it.
struct ReceivedRequest {
    std::string method;
    std::string target;                                        // path and query exactly as sent, still encoded
    std::string path;                                          // decoded
    std::vector<std::pair<std::string, std::string>> query;    // decoded, in the order sent
    std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
    std::string body;
    int remotePort = 0;

    // Every value of the header, in order; names compare without case.
    std::vector<std::string> HeaderValues(std::string_view name) const;
};

// A real HTTP server on 127.0.0.1 and a free port. A test declares its
// routes, starts the server and reads what arrived. Routes run on the
// server's threads; one that blocks must be released before Stop.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Before Start. `method` is "GET" (also serving HEAD), "POST", "PUT",
    // "PATCH", "DELETE" or "OPTIONS"; `pattern` is a regular expression that
    // must match the whole decoded path.
    LoopbackServer& Route(const std::string& method, const std::string& pattern, Handler handler);

    // Returns once the server is listening.
    void Start();
    // Closes every connection, kept-alive ones too, and joins the server.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path = "") const;

    // An address on 127.0.0.1 where nothing listens: connecting is refused.
    static std::string RefusingUrl();

    // What every route received so far, in the order it arrived.
    std::vector<ReceivedRequest> Received() const;
    // Connections accepted so far.
    int Connections() const { return connections_; }

private:
    class Server;

    void Record(ReceivedRequest request);

    std::unique_ptr<Server> server_;
    std::thread thread_;
    int stopEvent_ = -1;
    int port_ = 0;
    bool started_ = false;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
};

}  // namespace testsupport
