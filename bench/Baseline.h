#pragma once

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the benchmarks of a client share: plain libcurl on one easy handle as
// the floor beside the HTTP ones, and the printout of each side's median time
// with their ratio, from repetitions of the two sides run interleaved.

constexpr int kGets = 1000;

// Each benchmark iteration is kGets GETs; the counter is the time of one.
inline void CountGets(benchmark::State& state) {
    state.counters["per_get"] = benchmark::Counter(static_cast<double>(state.iterations()) * kGets,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

inline std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// kGets sequential GETs per iteration with plain libcurl on one easy handle
// that only receives the bytes; without reuse each GET opens a connection of
// its own.
inline void PlainLibcurlGets(benchmark::State& state, const std::string& url, const std::vector<std::string>& headers,
                             bool reuse) {
    CURL* easy = curl_easy_init();
    std::string body;
    curl_slist* lines = nullptr;
    for (const std::string& header : headers) lines = curl_slist_append(lines, header.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    if (!reuse) {
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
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
    curl_slist_free_all(lines);
    curl_easy_cleanup(easy);
    CountGets(state);
}

// The median of the repetitions' times; 0 when there are none.
inline double MedianOf(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

// A benchmark measured against its floor: the names as the benchmarks are
// reported ("PlainLibcurl/reuse:1"), what the floor is called in the
// printout, the goal's ratio, and what one iteration of each side does.
struct Pair {
    std::string label;
    std::string measured;
    std::string floor;
    std::string floorName = "plain libcurl";
    double goal = 0;  // at most this ratio; 0: none
    std::string unit = "GET";
    double unitsPerIteration = kGets;
};

// The console report, and afterwards each pair's median real times per unit
// and their ratio, against the goal where there is one. Both medians are of
// the repetitions' times, or the one time when a benchmark ran once.
class PairReporter : public benchmark::ConsoleReporter {
public:
    explicit PairReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = NameOf(run);
            runs_[name] = run.repetitions;
            if (run.run_type == Run::RT_Iteration) {
                times_[name].push_back(run.GetAdjustedRealTime() * Seconds(run.time_unit));
            } else if (run.aggregate_name == "median") {
                medians_[name] = run.GetAdjustedRealTime() * Seconds(run.time_unit);
            }
        }
    }

    void PrintRatios() {
        for (const Pair& pair : pairs_) {
            const double measured = Median(pair.measured) / pair.unitsPerIteration;
            const double floor = Median(pair.floor) / pair.unitsPerIteration;
            if (measured <= 0 || floor <= 0) continue;
            const double ratio = measured / floor;
            std::printf("%s: %.2fx %s (%s against %s per %s, medians of %ld and %ld runs)", pair.label.c_str(), ratio,
                        pair.floorName.c_str(), Time(measured).c_str(), Time(floor).c_str(), pair.unit.c_str(),
                        Runs(pair.measured), Runs(pair.floor));
            if (pair.goal > 0)
                std::printf("; goal: at most %.1fx, %s", pair.goal, ratio <= pair.goal ? "met" : "missed");
            std::printf("\n");
        }
    }

private:
    static std::string NameOf(const Run& run) {
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
        return name;
    }

    static double Seconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-9;
            case benchmark::kMicrosecond:
                return 1e-6;
            case benchmark::kMillisecond:
                return 1e-3;
            case benchmark::kSecond:
                return 1;
        }
        return 1;
    }

    // Nanoseconds below 10 us, microseconds above.
    static std::string Time(double seconds) {
        char text[32];
        if (seconds < 1e-5) {
            std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
        } else {
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        }
        return text;
    }

    double Median(const std::string& name) {
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        return MedianOf(times_[name]);
    }

    long Runs(const std::string& name) { return static_cast<long>(runs_[name]); }

    std::vector<Pair> pairs_;
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
    std::map<std::string, std::int64_t> runs_;
};

// Runs the registered benchmarks with `repetitions` of each, in random
// interleaved order, so the machine's changing load falls on both sides of a
// pair alike; the command line may ask otherwise. The reporter prints its
// summary (PrintRatios) after the runs.
template <typename Reporter>
void RunInterleaved(int argc, char** argv, int repetitions, Reporter& reporter) {
    std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv[0], repeat.data(), interleave.data()};
    // Later flags win, so the caller's own come after the defaults.
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatios();
}
