/*
 * Routes the Win32 message box, beep, file chooser and cursor calls to replaceable service
 * objects. Each Get...Service reads an atomic pointer and returns a headless singleton when it is
 * null, so a window system can install real services with Set...Service at any time. The headless
 * services log every call and answer from queued scripts. One shared mutex guards their state, and
 * the headless:: harness functions take it too when they queue answers or copy logs. ResetServices
 * uninstalls every service and empties each singleton.
 */
#include "platform/core/services.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/core/process_reset.h"

namespace {

// One lock for the headless state: boxes may come from several game threads.
std::mutex& HeadlessLock() {
  // A function-local static is built on first use, so the lock exists even when a box is shown
  // during another file's static initialisation.
  static std::mutex lock;
  return lock;
}

// Picks the answer of an unscripted box: the row is the button set (MB_TYPEMASK bits) and the
// column is the MB_DEFBUTTONn index. For MB_YESNO | MB_DEFBUTTON2 (0x4 | 0x100), set is 4 and def
// is 1, which gives IDNO. An unknown set falls back to the OK row, and a default past the third
// button falls back to the first button. Two-button rows repeat their last button, so
// MB_DEFBUTTON3 on MB_YESNO also gives IDNO.
int DefaultButton(UINT type) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
  };
  UINT set = type & MB_TYPEMASK;
  UINT def = (type & MB_DEFMASK) >> 8;
  if (set > 5) set = 0;
  if (def > 2) def = 0;
  return kButtons[set][def];
}

class HeadlessMessageBoxes : public MessageBoxService {
 public:
  // A queued answer takes the place of the default button, and the call is logged with the answer
  // actually returned.
  int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
    std::lock_guard<std::mutex> hold(HeadlessLock());
    int answer = DefaultButton(type);
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    calls_.push_back({owner, text, caption, type, answer});
    return answer;
  }
  BOOL Beep(UINT type) override {
    std::lock_guard<std::mutex> hold(HeadlessLock());
    beeps_.push_back(type);
    return TRUE;
  }
  std::deque<int> answers_;
  std::vector<headless::MessageBoxCall> calls_;
  std::vector<UINT> beeps_;
};

// Copies each NUL-terminated text together with its NUL and stops at the first empty text, whose
// NUL is left out. For example, "Text\0*.txt\0\0" gives the 11 bytes "Text\0*.txt\0".
std::string FilterText(LPCSTR filter) {
  std::string out;
  if (!filter) return out;
  while (*filter) {
    size_t n = std::strlen(filter);
    out.append(filter, n + 1);
    filter += n + 1;
  }
  return out;
}

// The chooser's result in lpstrFile; false when it does not fit.
bool FillFileBuffer(OPENFILENAMEA& ofn, const headless::FileChooserAnswer& a) {
  std::string out;
  if (a.names.size() == 1) {
    out = a.folder.empty() ? a.names[0] : a.folder + "\\" + a.names[0];
    out.push_back('\0');
  } else {
    out = a.folder;
    out.push_back('\0');
    for (const std::string& name : a.names) {
      out += name;
      out.push_back('\0');
    }
  }
  out.push_back('\0');
  // The final extra NUL counts toward nMaxFile, so folder "d" with name "a" needs the 5 bytes
  // "d\a\0\0". When the result does not fit, the buffer is left untouched and the chooser reports
  // FALSE.
  if (!ofn.lpstrFile || out.size() > ofn.nMaxFile) return false;
  std::memcpy(ofn.lpstrFile, out.data(), out.size());
  return true;
}

class HeadlessFileChooser : public FileChooserService {
 public:
  BOOL Choose(OPENFILENAMEA& ofn, bool save) override {
    std::lock_guard<std::mutex> hold(HeadlessLock());
    // A default-constructed answer has ok FALSE, so with nothing queued the chooser reports a
    // cancel.
    headless::FileChooserAnswer answer;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    // The initial file text is copied here, bounded by nMaxFile, because FillFileBuffer may
    // overwrite lpstrFile below.
    headless::FileChooserCall call{
        save,
        ofn.hwndOwner,
        ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "",
        ofn.lpstrTitle ? ofn.lpstrTitle : "",
        ofn.lpstrDefExt ? ofn.lpstrDefExt : "",
        FilterText(ofn.lpstrFilter),
        ofn.Flags,
        ofn.lpstrFile ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)) : "",
        FALSE};
    // An answer with ok set but no names still counts as a cancel.
    if (answer.ok && !answer.names.empty() && FillFileBuffer(ofn, answer)) call.result = TRUE;
    calls_.push_back(call);
    return call.result;
  }
  std::deque<headless::FileChooserAnswer> answers_;
  std::vector<headless::FileChooserCall> calls_;
};

class HeadlessCursors : public CursorService {
 public:
  HCURSOR Load(HINSTANCE, LPCSTR name) override {
    // A stable stand-in handle per system cursor id; named cursors are not kept.
    if (!IS_INTRESOURCE(name)) return nullptr;
    return reinterpret_cast<HCURSOR>(0x10000 + reinterpret_cast<ULONG_PTR>(name));
  }
  HCURSOR Set(HCURSOR cursor) override {
    std::lock_guard<std::mutex> hold(HeadlessLock());
    HCURSOR old = current_;
    current_ = cursor;
    return old;
  }
  int Show(BOOL show) override {
    std::lock_guard<std::mutex> hold(HeadlessLock());
    count_ += show ? 1 : -1;
    return count_;
  }
  HCURSOR current_ = nullptr;
  int count_ = 0;
};

class HeadlessWindows : public WindowService {
 public:
  HWND ActiveWindow() override {
    std::lock_guard<std::mutex> hold(HeadlessLock());
    return active_;
  }
  void CloseMainWindow(HWND window, MainWindowClose how) override {
    std::lock_guard<std::mutex> hold(HeadlessLock());
    requests_.push_back({window, how});
  }
  HWND active_ = nullptr;
  std::vector<headless::CloseRequest> requests_;
};

// Each headless singleton is allocated once and never deleted, so it stays usable for calls made
// while static objects are being destroyed.
HeadlessMessageBoxes& HeadlessBoxes() {
  static HeadlessMessageBoxes* boxes = new HeadlessMessageBoxes;
  return *boxes;
}
HeadlessFileChooser& HeadlessChooser() {
  static HeadlessFileChooser* chooser = new HeadlessFileChooser;
  return *chooser;
}
HeadlessCursors& HeadlessCursorState() {
  static HeadlessCursors* cursors = new HeadlessCursors;
  return *cursors;
}
HeadlessWindows& HeadlessWindowState() {
  static HeadlessWindows* windows = new HeadlessWindows;
  return *windows;
}

// A null pointer means the headless service. The pointer is only stored here, so an installed
// service must stay alive while it is installed.
std::atomic<MessageBoxService*> g_boxes{nullptr};
std::atomic<FileChooserService*> g_chooser{nullptr};
std::atomic<CursorService*> g_cursors{nullptr};
std::atomic<WindowService*> g_windows{nullptr};

}  // namespace

MessageBoxService& GetMessageBoxService() {
  MessageBoxService* s = g_boxes.load();
  return s ? *s : HeadlessBoxes();
}
void SetMessageBoxService(MessageBoxService* service) { g_boxes.store(service); }

FileChooserService& GetFileChooserService() {
  FileChooserService* s = g_chooser.load();
  return s ? *s : HeadlessChooser();
}
void SetFileChooserService(FileChooserService* service) { g_chooser.store(service); }

CursorService& GetCursorService() {
  CursorService* s = g_cursors.load();
  return s ? *s : HeadlessCursorState();
}
void SetCursorService(CursorService* service) { g_cursors.store(service); }

WindowService& GetWindowService() {
  WindowService* s = g_windows.load();
  return s ? *s : HeadlessWindowState();
}
void SetWindowService(WindowService* service) { g_windows.store(service); }

// A null text reaches the service as an empty string.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // A null caption is shown as "エラー", as Win32 does.
  return GetMessageBoxService().Show(owner, text ? text : "", caption ? caption : "エラー", type);
}

BOOL MessageBeep(UINT type) { return GetMessageBoxService().Beep(type); }

// A null block returns FALSE before reaching the service, so nothing is logged.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
  return ofn ? GetFileChooserService().Choose(*ofn, false) : FALSE;
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) {
  return ofn ? GetFileChooserService().Choose(*ofn, true) : FALSE;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return GetCursorService().Load(instance, name); }

HCURSOR SetCursor(HCURSOR cursor) { return GetCursorService().Set(cursor); }

int ShowCursor(BOOL show) { return GetCursorService().Show(show); }

namespace headless {

void QueueMessageBoxAnswer(int answer) {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  HeadlessBoxes().answers_.push_back(answer);
}

// Returns a copy taken under the lock, so the caller can read it while other threads keep logging.
std::vector<MessageBoxCall> MessageBoxCalls() {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  return HeadlessBoxes().calls_;
}

std::vector<UINT> Beeps() {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  return HeadlessBoxes().beeps_;
}

void QueueFileChooserAnswer(const FileChooserAnswer& answer) {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  HeadlessChooser().answers_.push_back(answer);
}

std::vector<FileChooserCall> FileChooserCalls() {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  return HeadlessChooser().calls_;
}

HCURSOR CurrentCursor() {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  return HeadlessCursorState().current_;
}

int CursorDisplayCount() {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  return HeadlessCursorState().count_;
}

std::vector<CloseRequest> CloseRequests() {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  return HeadlessWindowState().requests_;
}

void SetHeadlessActiveWindow(HWND window) {
  std::lock_guard<std::mutex> hold(HeadlessLock());
  HeadlessWindowState().active_ = window;
}

// The installed pointers are cleared first, then each singleton is overwritten in place under the
// lock. The objects keep their addresses, so references handed out earlier stay valid while their
// queues, logs and counts return to empty.
void ResetServices() {
  SetMessageBoxService(nullptr);
  SetFileChooserService(nullptr);
  SetCursorService(nullptr);
  SetWindowService(nullptr);
  std::lock_guard<std::mutex> hold(HeadlessLock());
  HeadlessBoxes() = HeadlessMessageBoxes();
  HeadlessChooser() = HeadlessFileChooser();
  HeadlessCursorState() = HeadlessCursors();
  HeadlessWindowState() = HeadlessWindows();
}

}  // namespace headless

namespace {
const ProcessResetPart kResetServices(RESET_SERVICES, [] { headless::ResetServices(); });
}  // namespace
