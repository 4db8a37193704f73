// The coverage hook of a CV_FUZZ build: GCC's -fsanitize-coverage=trace-pc
// calls it at every basic block, and it counts the edge (this block after
// the last one) in the AFL++ runtime's map. Compiled without coverage and
// without sanitizers: it runs on every block.
#include <cstdint>

extern "C" uint8_t* __afl_area_ptr;

namespace {
thread_local uint32_t t_lastBlock = 0;
}

extern "C" __attribute__((no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc() {
  const uint64_t pc = reinterpret_cast<uint64_t>(__builtin_return_address(0));
  // 16 bits of a multiplicative hash: the engine's default map has 65,536 cells.
  const uint32_t block = static_cast<uint32_t>((pc * 0x9E3779B97F4A7C15ull) >> 48);
  __afl_area_ptr[block ^ t_lastBlock]++;
  t_lastBlock = block >> 1;
}
