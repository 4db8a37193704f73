/*
 * One 64-bit atomic holds both counts: public references in the low 32 bits and device bindings in
 * the high 32, with kBindUnit adding one binding. The object is deleted by whichever call takes
 * the combined value to zero, so neither count alone decides its lifetime.
 */
#include "platform/d3d/ref_counted.h"

namespace {
constexpr uint64_t kBindUnit = uint64_t{1} << 32;
constexpr uint64_t kExternalMask = kBindUnit - 1;
}  // namespace

ULONG RefCounted::AddRefExternal() { return static_cast<ULONG>((counts_.fetch_add(1) + 1) & kExternalMask); }

ULONG RefCounted::ReleaseExternal() {
  uint64_t now = counts_.load();
  // A release with no public references left changes nothing and reports 0.
  if ((now & kExternalMask) == 0) return 0;  // over-release: ignored
  // With counts at 1 (one reference, no bindings), Bind makes 2^32 + 1 and the subtraction leaves
  // 2^32. The hook then runs on a live object, and dropping 2^32 deletes it.
  if ((now & kExternalMask) == 1) {
    // Keep the object alive while it lets go of what it holds itself.
    Bind();
    counts_.fetch_sub(1);
    OnLastExternalRelease();
    DropAndMaybeDelete(kBindUnit);
    return 0;
  }
  return static_cast<ULONG>((counts_.fetch_sub(1) - 1) & kExternalMask);
}

ULONG RefCounted::ExternalRefs() const { return static_cast<ULONG>(counts_.load() & kExternalMask); }

void RefCounted::Bind() { counts_.fetch_add(kBindUnit); }

void RefCounted::Unbind() { DropAndMaybeDelete(kBindUnit); }

void RefCounted::DropAndMaybeDelete(uint64_t amount) {
  // fetch_sub returns the value before subtracting, so equality means both counts are now zero.
  if (counts_.fetch_sub(amount) == amount) delete this;
}
