#include "platform/core/zeroed_memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// This thread's faults: the test program's other threads (its watchdog
// starting) fault at any moment.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

bool LargePagesOffered() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(file, modes);
  return modes.find("[never]") == std::string::npos && !modes.empty();
}

// One byte in every small page (the sanitizer's shadow memory left alone).
__attribute__((no_sanitize("address"))) void TouchPages(uint8_t* block, std::size_t size) {
  for (std::size_t i = 0; i < size; i += 4096) block[i] = 1;
}

// Writing all of a large block costs a fault per large page, not per small
// one, also where its size does not end on a large page; it comes zeroed.
TEST(ZeroedMemoryTest, LargeBlocksAreZeroAndWrittenInLargePages) {
  if (!LargePagesOffered()) GTEST_SKIP() << "the system offers no large pages";
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  const std::size_t kSizes[] = {std::size_t{3} << 19, (std::size_t{3} << 20) + 4096};
  for (std::size_t size : kSizes) {
    auto* block = static_cast<uint8_t*>(AllocateZeroed(size));
    const long before = MinorFaults();
    TouchPages(block, size);
    const long faults = MinorFaults() - before;
    EXPECT_LE(faults, static_cast<long>(size / kLargePage + 4)) << size;
    EXPECT_EQ(block[1], 0) << size;
    EXPECT_EQ(block[size - 1], 0) << size;
    FreeZeroed(block, size);
  }
}

// Small blocks are ordinary zeroed heap blocks.
TEST(ZeroedMemoryTest, SmallBlocksAreZero) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{100000}}) {
    auto* block = static_cast<uint8_t*>(AllocateZeroed(size));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], 0) << size;
    FreeZeroed(block, size);
  }
}

}  // namespace
