#pragma once

#include <httplib.h>

#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Statics.h"

// A loopback HTTP server for the benchmarks: routes are added to `server`
// before Start; Stop closes the clients' kept-alive connections first, so
// the server stops at once.
class BenchServer {
public:
    BenchServer() {
        server.set_tcp_nodelay(true);  // else each kept-alive answer waits for a delayed ACK
        server.set_keep_alive_max_count(1000000);
    }

    // Returns once the server is listening.
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        auto running = std::make_shared<std::promise<void>>();
        std::future<void> ready = running->get_future();
        server.new_task_queue = [running] {
            running->set_value();
            return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
        };
        listener_ = std::thread([this] { server.listen_after_bind(); });
        ready.wait();
    }

    void Stop() {
        engine::Statics::ResetAll();
        server.stop();
        listener_.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread listener_;
};
