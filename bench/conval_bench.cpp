// The cost of each library call beside one snprintf of the same value, so
// that a change which slows the library shows as a ratio.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "conval/conval.h"

namespace {

constexpr double kSpan = 1.2941434301972368;
constexpr double kLarge = 12345.678;
constexpr std::int16_t kCount = 1234;
constexpr int kText = 40;

void vpr_fixed(benchmark::State& state) {
  for (auto _ : state) conval::vpr("", &kSpan, "lf");
}
void vpr_engineering(benchmark::State& state) {
  for (auto _ : state) conval::vpr("", &kLarge, "le");
}
void vpr_grouped(benchmark::State& state) {
  for (auto _ : state) conval::vpr("", &kCount, "d");
}
void ndp_fixed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(conval::ndp(&kSpan, "lf"));
}
void cf_double(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(conval::cf("lf"));
}

template <class T>
void put(benchmark::State& state, const char* format, T value) {
  char text[kText];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, value));
    benchmark::ClobberMemory();
  }
}
void snprintf_fixed(benchmark::State& state) { put(state, "%.8f", kSpan); }
void snprintf_exponent(benchmark::State& state) { put(state, "%.6e", kLarge); }
void snprintf_int(benchmark::State& state) { put(state, "%d", static_cast<int>(kCount)); }

BENCHMARK(vpr_fixed);
BENCHMARK(vpr_engineering);
BENCHMARK(vpr_grouped);
BENCHMARK(ndp_fixed);
BENCHMARK(cf_double);
BENCHMARK(snprintf_fixed);
BENCHMARK(snprintf_exponent);
BENCHMARK(snprintf_int);

// Keeps each benchmark's time per call for the ratios.
class Collector : public benchmark::ConsoleReporter {
 public:
  Collector() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // vpr writes to standard output: let it write to nothing, and report on
  // standard error.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  benchmark::Initialize(&argc, argv);
  Collector collector;
  collector.SetOutputStream(&std::cerr);
  collector.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&collector);
  const char* pairs[][2] = {{"vpr_fixed", "snprintf_fixed"},   {"vpr_engineering", "snprintf_exponent"},
                            {"vpr_grouped", "snprintf_int"},   {"ndp_fixed", "snprintf_fixed"},
                            {"cf_double", "snprintf_fixed"}};
  std::cerr << "\ncall / one snprintf of the same value\n";
  for (const auto& pair : pairs) {
    const auto call = collector.times.find(pair[0]);
    const auto yardstick = collector.times.find(pair[1]);
    if (call == collector.times.end() || yardstick == collector.times.end()) continue;
    std::fprintf(stderr, "%-16s %6.2f\n", pair[0], call->second / yardstick->second);
  }
  benchmark::Shutdown();
  return 0;
}
