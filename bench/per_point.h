// One benchmark per function and point set: each iteration evaluates the
// next point of the set, round and round, so an item is one call.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace airy_bench {

// The sets hold 1024 points, so the index wraps with a mask.
inline constexpr std::size_t kPerPointSet = 1024;

template <class T, class F>
void RegisterPerPoint(const std::string& name, std::vector<T> pts, F f) {
  pts.resize(kPerPointSet);
  benchmark::RegisterBenchmark(
      name.c_str(), [pts = std::move(pts), f](benchmark::State& state) {
        std::size_t i = 0;
        for (auto _ : state) {
          benchmark::DoNotOptimize(f(pts[i]));
          i = (i + 1) & (kPerPointSet - 1);
        }
      });
}

}  // namespace airy_bench
