#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace localservices {

class LocalServices;
struct Route;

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

    // Listens on the port (0: a free one) and returns once requests are
    // taken; false when the port cannot be bound.
    bool Start(int port = 0);
    // Stops listening and joins the server; idle kept-alive connections are
    // given up to a second to go.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(std::string_view path = "") const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool started_ = false;
};

}  // namespace localservices
