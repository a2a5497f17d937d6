#include "services/LocalServer.h"

#include <httplib.h>

#include <future>
#include <map>
#include <stdexcept>
#include <tuple>

#include "services/LocalServices.h"

namespace localservices {

LocalServer::LocalServer(LocalServices& services) : server_(std::make_unique<httplib::Server>()) {
    // httplib waits out an idle kept-alive connection before it stops.
    server_->set_keep_alive_timeout(1);
    // Called on the server's threads once each reply is written.
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        Record(req.method, req.target, res.status);
    });
    AddRoutes(services.Routes());
}

void LocalServer::AddRoutes(std::vector<Route> routes) {
    for (Route& route : routes) {
        if (route.method == "GET") {
            server_->Get(route.pattern, std::move(route.handler));
        } else if (route.method == "POST") {
            server_->Post(route.pattern, std::move(route.handler));
        } else if (route.method == "DELETE") {
            server_->Delete(route.pattern, std::move(route.handler));
        } else {
            throw std::invalid_argument("LocalServer has no routes for method " + route.method);
        }
    }
}

void LocalServer::NameService(std::string name, std::string pathPrefix) {
    std::lock_guard lock(mutex_);
    services_.emplace_back(std::move(name), std::move(pathPrefix));
}

void LocalServer::Record(const std::string& method, const std::string& target, int status) {
    const std::string path = target.substr(0, target.find('?'));
    std::lock_guard lock(mutex_);
    const std::pair<std::string, std::string>* best = nullptr;
    for (const auto& service : services_) {
        const std::string& prefix = service.second;
        const bool under = path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/');
        if (under && (best == nullptr || prefix.size() > best->second.size())) best = &service;
    }
    requests_.push_back({best != nullptr ? best->first : "", method,
                         best != nullptr ? path.substr(best->second.size()) : path, status});
}

std::vector<ServedRequest> LocalServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> LocalServer::RequestSummary() const {
    std::lock_guard lock(mutex_);
    auto line = [this](const std::string& service) {
        // Sorted, so that requests answered at once read the same from run to run.
        std::map<std::tuple<std::string, std::string, int>, int> counts;  // path, method, status
        for (const ServedRequest& request : requests_) {
            if (request.service == service) ++counts[{request.path, request.method, request.status}];
        }
        std::string text;
        for (const auto& [key, count] : counts) {
            const auto& [path, method, status] = key;
            text += (text.empty() ? "" : ", ") + method + " " + path + " " + std::to_string(status) +
                    (count > 1 ? " x" + std::to_string(count) : "");
        }
        return text;
    };
    std::vector<std::string> lines;
    for (const auto& [name, prefix] : services_) {
        const std::string requests = line(name);
        lines.push_back(name + ": " + (requests.empty() ? "no requests" : requests));
    }
    if (const std::string other = line(""); !other.empty()) lines.push_back("other: " + other);
    return lines;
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
