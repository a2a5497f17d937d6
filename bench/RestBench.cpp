// 1,000 sequential blocking GETs of a small JSON model against a loopback
// server: through the REST core's executor (request building, logging,
// decoding into the model, the response object), and with plain libcurl on
// one reused handle that only receives the bytes. The two run interleaved;
// the printout gives each one's median time per GET and their ratio.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "Baseline.h"
#include "BenchServer.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "rest/core/ApiClient.h"
#include "rest/core/Configuration.h"

namespace {

using namespace Com::Nortaq::ZDClient::Client;

constexpr const char* kBody = R"({"token":"abc","status":"ok","user_id":1234567,"is_new":false})";
std::string gBase;

struct TokenReply {
    std::optional<std::string> Token;
    std::optional<std::string> Status;
    std::int64_t UserId = 0;
    bool IsNew = false;
    static constexpr auto members =
        std::tuple{json::Member("token", &TokenReply::Token), json::Member("status", &TokenReply::Status),
                   json::Member("user_id", &TokenReply::UserId), json::Member("is_new", &TokenReply::IsNew)};
};

void ThroughApiClient(benchmark::State& state) {
    ApiClient client(gBase);
    auto configuration = std::make_shared<Configuration>();
    configuration->SetDefaultHeaders(StringMap{{"Authorization", "Token t"}, {"X-Platform", "android"}});
    RequestOptions options;
    options.HeaderParameters.Add("Accept", std::string("application/json"));
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            ApiResponse<TokenReply> response = client.Get<TokenReply>("/zd-token/tizmo", options, configuration);
            if (response.StatusCode() != 200 || !response.Data()) {
                state.SkipWithError("GET failed");
                return;
            }
        }
    }
    CountGets(state);
}

void PlainLibcurl(benchmark::State& state) {
    PlainLibcurlGets(state, gBase + "/zd-token/tizmo",
                     {"Authorization: Token t", "X-Platform: android", "Accept: application/json"}, true);
}

BENCHMARK(PlainLibcurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ThroughApiClient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    server.server.Get("/zd-token/tizmo", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kBody, "application/json");
    });
    server.Start();
    gBase = server.Url();
    // Every request writes two log entries; measure their cost, not the
    // console's.
    engine::Log::SetConsoleOutput(false);

    PairReporter reporter(
        {{.label = "REST core per GET", .measured = "ThroughApiClient", .floor = "PlainLibcurl", .goal = 1.1}});
    RunInterleaved(argc, argv, 41, reporter);

    server.Stop();
    return 0;
}
