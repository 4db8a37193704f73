/*
 * Pads each growth of the C heap by 16 MiB through glibc's M_TOP_PAD.
 */
#include "platform/core/heap_steps.h"

#include <malloc.h>

namespace {

constexpr int kHeapStep = 16 << 20;

}  // namespace

void UseLargeHeapSteps() { mallopt(M_TOP_PAD, kHeapStep); }
