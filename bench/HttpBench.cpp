// 1,000 sequential GETs through the HTTP client against a loopback server,
// once over a kept-alive connection and once with a new connection for each
// request: the difference is what connection reuse saves a REST-heavy world.
// Plain libcurl does the same beside each, as the floor.

#include <benchmark/benchmark.h>

#include <string>

#include "Baseline.h"
#include "BenchServer.h"
#include "platform/http/Client.h"

namespace {

std::string gUrl;

void SequentialGets(benchmark::State& state) {
    http::Request request;
    request.url = http::Url(gUrl);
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
    CountGets(state);
}

void PlainLibcurl(benchmark::State& state) {
    PlainLibcurlGets(state, gUrl, {}, state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "reused connection" : "new connection each");
}

// One iteration of 1,000 GETs per repetition: every request with a new
// connection leaves a socket in TIME_WAIT.
BENCHMARK(SequentialGets)
    ->ArgName("reuse")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(PlainLibcurl)->ArgName("reuse")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    server.server.Get("/ping",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    server.Start();
    gUrl = server.Url() + "/ping";

    PairReporter reporter({{.label = "HTTP client per GET, reused connection",
                            .measured = "SequentialGets/reuse:1",
                            .floor = "PlainLibcurl/reuse:1"},
                           {.label = "HTTP client per GET, new connection each",
                            .measured = "SequentialGets/reuse:0",
                            .floor = "PlainLibcurl/reuse:0"}});
    RunInterleaved(argc, argv, 15, reporter);

    server.Stop();
    return 0;
}
