// The entry every fuzz target defines: one input, handled and forgotten.
// The same targets link either the replay driver of our own (the smoke run,
// no engine) or the fuzzing engine's driver (CV_FUZZ).
#pragma once

#include <cstddef>
#include <cstdint>

// Runs one input through the reader; always 0 (a fault shows as a crash or
// a sanitizer report).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
