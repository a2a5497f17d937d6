#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace localservices {

class LocalServices;
struct Route;

// One request the server answered.
struct ServedRequest {
    std::string service;  // the name of the path prefix it came under; "" for none
    std::string method;
    std::string path;  // after that prefix, as sent (still encoded), without the query
    int status = 0;

    bool operator==(const ServedRequest&) const = default;
};

// Serves the routes of LocalServices on 127.0.0.1 from a thread of its own,
// for the executable.
class LocalServer {
public:
    explicit LocalServer(LocalServices& services);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Serves further routes (another service's), before Start.
    void AddRoutes(std::vector<Route> routes);
    // Names the service whose requests come under the path prefix ("/token-api"),
    // for the record of requests; before Start. The longest prefix wins.
    void NameService(std::string name, std::string pathPrefix);

    // Listens on the port (0: a free one) and returns once requests are
    // taken; false when the port cannot be bound.
    bool Start(int port = 0);
    // Stops listening and joins the server; idle kept-alive connections are
    // given up to a second to go.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path = "") const;

    // Every request answered so far, in the order answered, unknown paths
    // too. Complete once the server has stopped: a reply may reach its
    // client a moment before its request is recorded.
    std::vector<ServedRequest> Requests() const;
    // One line per named service, in the order named: the name, ": " and
    // each distinct method, path and status, sorted by path, with
    // " x<count>" when it came more than once ("token service: GET
    // /zd-token/tizmo 200 x2, ..."), or "no requests"; then, only when
    // there are any, a line "other: ..." for requests under no name.
    std::vector<std::string> RequestSummary() const;

private:
    void Record(const std::string& method, const std::string& target, int status);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool started_ = false;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> services_;  // name, path prefix
    std::vector<ServedRequest> requests_;
};

}  // namespace localservices
