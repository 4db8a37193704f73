// The block-coverage hook of the fuzz-flags probe: it counts nothing and
// leaves the zero flag set, as the engine's hook does whenever a counter of
// its map wraps round to zero. Built without coverage itself.
extern "C" void __sanitizer_cov_trace_pc() { __asm__ volatile("xorl %%eax, %%eax" ::: "eax", "cc"); }
