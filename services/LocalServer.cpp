#include "services/LocalServer.h"

#include <httplib.h>

#include <future>
#include <stdexcept>

#include "services/LocalServices.h"

namespace localservices {

LocalServer::LocalServer(LocalServices& services) : server_(std::make_unique<httplib::Server>()) {
    // httplib waits out an idle kept-alive connection before it stops.
    server_->set_keep_alive_timeout(1);
    AddRoutes(services.Routes());
}

void LocalServer::AddRoutes(std::vector<Route> routes) {
    for (Route& route : routes) {
        if (route.method == "GET") {
            server_->Get(route.pattern, std::move(route.handler));
        } else if (route.method == "POST") {
            server_->Post(route.pattern, std::move(route.handler));
        } else {
            throw std::invalid_argument("LocalServer has no routes for method " + route.method);
        }
    }
}

LocalServer::~LocalServer() {
    Stop();
}

bool LocalServer::Start(int port) {
    if (started_) return true;
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    // httplib asks for its task queue once it counts as running; a stop
    // before that would be lost.
    auto running = std::make_shared<std::promise<void>>();
    std::future<void> ready = running->get_future();
    server_->new_task_queue = [running] {
        running->set_value();
        return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
    };
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    ready.wait();
    started_ = true;
    return true;
}

void LocalServer::Stop() {
    if (!started_) return;
    started_ = false;
    server_->stop();
    thread_.join();
}

std::string LocalServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace localservices
