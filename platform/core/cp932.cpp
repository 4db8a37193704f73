/*
 * Converts text between CP932, UTF-8 and UTF-32. CP932 and UTF-8 go through iconv with one
 * thread-local converter per direction, and pure ASCII skips iconv entirely. UTF-32 is decoded
 * from, or encoded to, UTF-8 here and passed through those same calls. Lit keeps each converted
 * literal in a process-wide cache.
 */
#include "platform/core/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>

int _ismbblead(unsigned int c) {
  // Only the low byte counts, so a sign-extended char such as 0xFFFFFF82 tests as 0x82.
  c &= 0xFF;
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

int _ismbbtrail(unsigned int c) {
  c &= 0xFF;
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

namespace cp932 {
namespace {

// One converter per thread and direction: iconv_t is not shareable.
class Converter {
 public:
  // If iconv_open fails, cd_ stays (iconv_t)-1; Run then returns false with out empty, and the
  // destructor closes nothing.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in; on a byte sequence that does not convert, appends
  // `replacement` (when given) and skips `skip` input bytes, else stops.
  bool Run(std::string_view in, std::string& out, std::string_view replacement, bool skipLeadPair) {
    out.clear();
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    // Resets the shift state left over from this thread's previous call.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    bool ok = true;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, dst - buf);
      if (r != static_cast<size_t>(-1)) continue;
      // E2BIG only means the 1024-byte buffer filled; its output has already been appended, so the
      // loop goes on with the rest.
      if (errno == E2BIG) continue;
      ok = false;
      // With no replacement, as FromUtf8 passes, conversion stops and out keeps what converted so
      // far.
      if (replacement.empty()) return false;
      out.append(replacement);
      size_t skip = 1;
      // For CP932 input, a lead byte with a byte after it is skipped as a pair, so one
      // unconvertible two-byte character gives one replacement rather than two.
      if (skipLeadPair && srcLeft >= 2 && _ismbblead(static_cast<unsigned char>(*src))) skip = 2;
      src += skip;
      srcLeft -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return ok;
  }

 private:
  iconv_t cd_;
};

Converter& SjisToUtf8() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& Utf8ToSjis() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

// Fast path: pure ASCII needs no conversion either way.
bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

bool ToUtf8(std::string_view sjis, std::string& out) {
  if (IsAscii(sjis)) {
    out.assign(sjis);
    return true;
  }
  return SjisToUtf8().Run(sjis, out, "\xEF\xBF\xBD", true);
}

std::string ToUtf8(std::string_view sjis) {
  std::string out;
  ToUtf8(sjis, out);
  return out;
}

bool FromUtf8(std::string_view utf8, std::string& out) {
  if (IsAscii(utf8)) {
    out.assign(utf8);
    return true;
  }
  return Utf8ToSjis().Run(utf8, out, {}, false);
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  FromUtf8(utf8, out);
  return out;
}

bool ToUtf32(std::string_view sjis, std::u32string& out) {
  std::string utf8;
  // The result reports whether ToUtf8 succeeded, but the UTF-8 is decoded either way, replacements
  // included.
  bool ok = ToUtf8(sjis, utf8);
  out.clear();
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = utf8[i];
    char32_t cp;
    size_t n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    // Each code point is built from its lead byte's low bits plus six bits per continuation byte:
    // E3 81 82 gives ((3 << 6 | 1) << 6) | 2 = 0x3042. A sequence cut short at the end stops the
    // decoding.
    if (i + n > utf8.size()) break;
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return ok;
}

bool FromUtf32(std::u32string_view text, std::string& out) {
  std::string utf8;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      utf8.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      // Encodes by range, the reverse of ToUtf32: 0x3042 is below 0x10000, so it becomes E3 81 82.
      utf8.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return FromUtf8(utf8, out);
}

const std::string& Lit(const char8_t* utf8) {
  static std::mutex mu;
  static std::map<std::u8string, std::string> cache;
  std::lock_guard<std::mutex> lock(mu);
  // std::map nodes never move, so the returned reference stays valid across later calls; the mutex
  // covers both the lookup and the first conversion.
  auto [it, fresh] = cache.try_emplace(std::u8string(utf8));
  if (fresh) FromUtf8(std::string_view(reinterpret_cast<const char*>(utf8)), it->second);
  return it->second;
}

}  // namespace cp932
