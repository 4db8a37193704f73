#include "reportlog/report_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/cp932.h"
#include "platform/core/file_wrappers.h"
#include "platform/core/files.h"
#include "platform/core/process_reset.h"
#include "platform/core/safe_save_group.h"
#include "platform/core/services.h"

namespace {

// Guards the paths and every write: lines from several threads stay whole.
std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

std::string& LogPath() {
  static std::string path;
  return path;
}

struct EcState {
  int enabled = 0;
  std::string path;
  bool created = false;
};
EcState& Ec() {
  static EcState state;
  return state;
}

std::string FormatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

// Cut to at most `limit` bytes, without leaving half a double-byte character.
void CutText(std::string& text, size_t limit) {
  if (text.size() <= limit) return;
  size_t end = 0;
  while (end < limit) {
    size_t step = _ismbblead(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + step > limit) break;
    end += step;
  }
  text.resize(end);
}

// Text mode, as the C runtime writes it: every "\n" becomes CR LF.
std::string TextMode(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

// Set while this thread holds the log: a save made meanwhile (the log's
// own) must not write to the log again.
thread_local bool t_inLog = false;

struct InLog {
  InLog() { t_inLog = true; }
  ~InLog() { t_inLog = false; }
};

// Whether stderr was told this log's lines are being lost.
bool& LossTold() {
  static bool told = false;
  return told;
}

// A line the report log could not keep (its disk full): the first loss of
// a log is told on stderr, and every lost line is copied there.
void TellLostLine(const std::string& text, DWORD error) {
  if (!LossTold()) {
    LossTold() = true;
    std::fprintf(stderr, "The report log %s cannot be written (%s): its lines are lost; they follow here.\n",
                 cp932::ToUtf8(LogPath()).c_str(),
                 error == ERROR_DISK_FULL ? "the disk is full" : ("error " + std::to_string(error)).c_str());
  }
  std::fprintf(stderr, "%s\n", cp932::ToUtf8(text).c_str());
}

// Appends text and "\n" to the report log; false when it cannot be written.
bool AppendLine(const std::string& text) {
  if (t_inLog) return false;
  std::lock_guard<std::mutex> hold(LogLock());
  InLog in;
  if (LogPath().empty()) return false;
  HANDLE file = INVALID_HANDLE_VALUE;
  bool written = OpenFileWriteExisting(&file, LogPath().c_str());
  if (written) {
    std::string bytes = TextMode(text + "\n");
    written = SeekEnd(file) && WriteBytes(file, bytes.data(), static_cast<DWORD>(bytes.size()));
    const DWORD error = GetLastError();
    const bool closed = CloseFile(&file);
    // The write's error is the one told.
    if (!written) SetLastError(error);
    written = written && closed;
  }
  if (!written) TellLostLine(text, GetLastError());
  return written;
}

bool LogFileOpens() {
  std::lock_guard<std::mutex> hold(LogLock());
  HANDLE file = INVALID_HANDLE_VALUE;
  if (LogPath().empty() || !OpenFileWriteExisting(&file, LogPath().c_str())) return false;
  CloseFile(&file);
  return true;
}

// The text of LogPrintfEc and LogPrintfBox: a 1024-byte buffer.
std::string EcText(const char* format, va_list args) {
  std::string text = FormatV(format, args);
  CutText(text, 1023);
  return text;
}

const size_t kFormatBuffer = 4196;

}  // namespace

int CreateLogFile(const char* path) {
  if (!path) return 0;
  // A save's commit record that is not followed is told of here.
  SetSaveRecordReport([](const char* line) { AppendLine(line); });
  std::lock_guard<std::mutex> hold(LogLock());
  InLog in;
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateFileTruncate(&file, path)) return 0;
  if (!CloseFile(&file)) return 0;
  LogPath() = path;
  LossTold() = false;
  return 1;
}

std::string GetLogFilePath() {
  std::lock_guard<std::mutex> hold(LogLock());
  return LogPath();
}

int LogPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return AppendLine(text) ? 1 : 0;
}

int LogPrintfEc(const char* format, ...) {
  if (!LogFileOpens()) return 0;
  va_list args;
  va_start(args, format);
  std::string text = EcText(format, args);
  va_end(args);
  if (!AppendLine(text)) return 0;
  EcLogWrite(text.c_str());
  return 1;
}

std::string LogLinkOutRefusal(const char* path) {
  const DWORD error = GetLastError();
  if (!path || error != ERROR_SYMLINK_CLASS_DISABLED) return "";
  std::string target;
  const std::string link = LinkLeadingOut(path, &target);
  std::string line = std::string(path) + " を保存しませんでした。";
  if (!link.empty())
    line += link + " はゲームのフォルダの外" + (target.empty() ? "" : "（" + target + "）") +
            "を指すリンクです。";
  else
    line += "ゲームのフォルダの外を指すリンクがあります。";
  AppendLine(line);
  SetLastError(error);
  return line;
}

int LogPrintfBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = EcText(format, args);
  va_end(args);
  // The text is shown as it is, never read as a format again ("%" stays).
  bool written = AppendLine(text);
  if (written) EcLogWrite(text.c_str());
  // Kept visible even when the log is gone: the user must still learn of it.
  ErrorBoxText(text.c_str());
  return written ? 1 : 0;
}

void SetEcLogFile(int enable, const char* path) {
  std::lock_guard<std::mutex> hold(LogLock());
  Ec().enabled = enable;
  Ec().path = path ? path : "";
}

void EcLogWrite(const char* text) {
  std::lock_guard<std::mutex> hold(LogLock());
  if (!Ec().enabled || !text) return;
  HANDLE file = INVALID_HANDLE_VALUE;
  bool opened = Ec().created ? OpenFileWriteExisting(&file, Ec().path.c_str())
                             : CreateFileTruncate(&file, Ec().path.c_str());
  if (!opened) return;
  if (Ec().created) SeekEnd(file);
  std::string line = std::string(text) + "\r\n";
  WriteBytes(file, line.data(), static_cast<DWORD>(line.size()));
  if (CloseFile(&file)) Ec().created = true;
}

void ECSP(const char* format, ...) {
  {
    std::lock_guard<std::mutex> hold(LogLock());
    if (!Ec().enabled) return;
  }
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  bool filled = text.size() >= kFormatBuffer - 1;
  CutText(text, kFormatBuffer - 1);
  EcLogWrite(text.c_str());
  if (filled) EcLogWrite("バッファ不足で表示失敗 ECSP()");
}

void ECMSP(const char* format, ...) {
  {
    std::lock_guard<std::mutex> hold(LogLock());
    if (!Ec().enabled) return;
  }
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  bool filled = text.size() >= kFormatBuffer - 1;
  CutText(text, kFormatBuffer - 1);
  ErrorBox(text.c_str(), "エラー", MB_OK);
  if (filled) ErrorBox("バッファ不足で表示失敗 ECMSP()", "エラー", MB_OK);
}

namespace {
const ProcessResetPart kResetLog(RESET_REPORTLOG, [] {
  std::lock_guard<std::mutex> hold(LogLock());
  LogPath().clear();
  LossTold() = false;
  Ec() = EcState();
});
}  // namespace
