// 1,000 sequential blocking GETs of a small JSON model against a loopback
// server: through the REST core's executor (request building, logging,
// decoding into the model, the response object), and with plain libcurl on
// one reused handle that only receives the bytes. The printout gives the
// cost of the core per request as a ratio of the plain GET.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "BenchServer.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "rest/core/ApiClient.h"
#include "rest/core/Configuration.h"

namespace {

using namespace Com::Nortaq::ZDClient::Client;

constexpr int kGets = 1000;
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
    state.counters["per_get"] = benchmark::Counter(static_cast<double>(state.iterations()) * kGets,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::size_t Keep(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void PlainLibcurl(benchmark::State& state) {
    CURL* easy = curl_easy_init();
    std::string body;
    const std::string url = gBase + "/zd-token/tizmo";
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Authorization: Token t");
    headers = curl_slist_append(headers, "X-Platform: android");
    headers = curl_slist_append(headers, "Accept: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            body.clear();
            long status = 0;
            if (curl_easy_perform(easy) != CURLE_OK ||
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
                state.SkipWithError("GET failed");
                break;
            }
            benchmark::DoNotOptimize(body.data());
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    state.counters["per_get"] = benchmark::Counter(static_cast<double>(state.iterations()) * kGets,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(PlainLibcurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ThroughApiClient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Keeps the two real times so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_name.function_name == "PlainLibcurl") plain = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "ThroughApiClient") core = run.GetAdjustedRealTime();
        }
    }
    double plain = 0;
    double core = 0;
};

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

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.plain > 0 && reporter.core > 0) {
        std::printf("REST core per GET: %.2fx plain libcurl (goal: at most 1.5x)\n", reporter.core / reporter.plain);
    }

    server.Stop();
    return 0;
}
