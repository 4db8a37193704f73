/*
 * Converts line endings between "\n" and "\r\n" and moves whole text files: WriteTextFile converts
 * first and writes in chunks of at most 1 MiB, while ReadTextFile reads through ReadWholeFile
 * under the text bound and converts back.
 */
#include "platform/core/text_file.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/whole_file.h"

std::string ToCrLf(const std::string& text) {
  std::string out;
  // Room for about one extra CR per 16 bytes; more lines only make the string grow.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string FromCrLf(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\r\nb" becomes "a\r\nb", and a trailing CR
    // stays.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

bool WriteTextFile(LPCSTR path, const std::string& text) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string bytes = ToCrLf(text);
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    // A short write counts as a failure just like a failed call.
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written != chunk) {
      SetFileFailed(file);
      break;
    }
    done += chunk;
  }
  const bool complete = done == bytes.size();
  if (!complete) {
    const DWORD error = GetLastError();
    CloseHandle(file);  // not committed: the handle is marked failed
    // ERROR_WRITE_FAULT stands in when the failed write left no error code.
    SetLastError(error ? error : ERROR_WRITE_FAULT);
    return false;
  }
  return CloseHandle(file) != FALSE;
}

bool ReadTextFile(LPCSTR path, std::string* text) {
  if (!text) return false;
  text->clear();
  std::string bytes;
  if (!ReadWholeFile(path, whole_file::kTextBytes, &bytes)) return false;
  *text = FromCrLf(bytes);
  return true;
}
