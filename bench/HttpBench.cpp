// 1,000 sequential GETs through the HTTP client against a loopback server,
// once over a kept-alive connection and once with a new connection for each
// request: the difference is what connection reuse saves a REST-heavy world.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchServer.h"
#include "platform/http/Client.h"

namespace {

constexpr int kGets = 1000;
int gPort = 0;

void SequentialGets(benchmark::State& state) {
    http::Request request;
    request.url = http::Url("http://127.0.0.1:" + std::to_string(gPort) + "/ping");
    request.reuseConnection = state.range(0) != 0;
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            http::Response response = http::Client::Send(request);
            if (response.status != 200) {
                state.SkipWithError(("GET failed: " + response.error).c_str());
                return;
            }
        }
    }
    state.SetLabel(request.reuseConnection ? "reused connection" : "new connection each");
    state.counters["per_get"] = benchmark::Counter(static_cast<double>(state.iterations()) * kGets,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Few iterations: every request of the second run leaves a socket in TIME_WAIT.
BENCHMARK(SequentialGets)
    ->ArgName("reuse")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    server.server.Get("/ping",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    server.Start();
    gPort = server.port();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    server.Stop();
    return 0;
}
