// The block-coverage hook of the fuzz-flavour readers: it counts nothing and
// returns with the zero flag set, as the fuzz build's hook does whenever the
// counter it bumps wraps round to zero. The flags are not kept across a
// call, so sound code never reads them after one; a branch that the
// compiler and the linker left testing flags from before the call is taken
// at once. Built without coverage itself.
#if defined(__x86_64__)
extern "C" __attribute__((naked)) void __sanitizer_cov_trace_pc() { __asm__("xorl %eax, %eax\n\tret"); }
#else
extern "C" void __sanitizer_cov_trace_pc() {}
#endif
