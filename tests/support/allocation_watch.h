// Peak heap growth over a scope, seen through the address sanitizer's
// allocation hooks: tests of readers check that a hostile header never
// makes them allocate beyond what its file could hold. Without the
// sanitizer the watch is unavailable and such tests skip.
#pragma once

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation interface (its header is not installed
// with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

class AllocationWatch {
 public:
  // Whether this build can watch allocations.
  static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
  }

  // Starts counting (hooks are installed once per process).
  AllocationWatch() {
    Install();
    State().live = 0;
    State().peak = 0;
    State().on = true;
  }
  ~AllocationWatch() { State().on = false; }
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // Largest number of bytes live at once beyond those live at the start.
  long long PeakBytes() const { return State().peak; }

 private:
  struct Counters {
    std::atomic<bool> on{false};
    std::atomic<long long> live{0}, peak{0};
  };
  static Counters& State() {
    static Counters counters;
    return counters;
  }
#if defined(__SANITIZE_ADDRESS__)
  static void OnMalloc(const volatile void*, size_t size) {
    if (!State().on) return;
    long long now = State().live += static_cast<long long>(size);
    long long peak = State().peak;
    while (now > peak && !State().peak.compare_exchange_weak(peak, now)) {
    }
  }
  static void OnFree(const volatile void* p) {
    if (!State().on || p == nullptr) return;
    State().live -= static_cast<long long>(__sanitizer_get_allocated_size(p));
  }
  static void Install() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    (void)installed;
  }
#else
  static void Install() {}
#endif
};
