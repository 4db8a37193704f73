// Samples of a piece of work for the whole-program benchmarks, wall-clock
// time or another clock (this thread's CPU time on a busy machine): min and
// median in milliseconds, and the ratio of two sample sets.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// Times of one piece of work over several rounds.
class Samples {
 public:
  explicit Samples(clockid_t clock = CLOCK_MONOTONIC) : clock_(clock) {}
  // Runs work once and keeps its time.
  template <class F>
  void Time(F&& work) {
    double start = Now();
    work();
    ms_.push_back(Now() - start);
  }
  double Min() const { return ms_.empty() ? 0 : *std::min_element(ms_.begin(), ms_.end()); }
  double Max() const { return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end()); }
  double Median() const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
  void Print(const char* what) const {
    std::printf("%-24s min %10.3f ms  median %10.3f ms  (%zu rounds)\n", what, Min(), Median(), ms_.size());
  }

 private:
  double Now() const {
    timespec t;
    clock_gettime(clock_, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }
  clockid_t clock_;
  std::vector<double> ms_;
};

// Prints "what: min-ratio / median-ratio".
inline void PrintRatio(const char* what, const Samples& a, const Samples& b) {
  std::printf("ratio %-22s %.2f / %.2f (min / median)\n", what, b.Min() > 0 ? a.Min() / b.Min() : 0,
              b.Median() > 0 ? a.Median() / b.Median() : 0);
}
