/*
 * Runs the open and save file chooser as a modal dialog whose template is built in memory and
 * passed to DialogBoxIndirectParamA, with a ChooserState that Init stores in DWLP_USER.
 * ChooserProc routes commands to OnCommand. Folder and filter changes rebuild both lists through
 * Refill, which lists the current folder with the patterns ChooserPatterns picks from lpstrFilter.
 * OK does one of three things: lists the folder with a typed pattern, enters a typed folder, or
 * confirms the path against the OFN flags and writes it into the caller's OPENFILENAMEA through
 * ChooserFillResult before EndDialog. Folder paths stay relative or absolute as given, with "."
 * meaning the working folder.
 */
#include "platform/ui/file_chooser_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/core/files.h"
#include "platform/core/find_files.h"
#include "platform/res/resource_formats.h"
#include "platform/ui/commctrl.h"

namespace ui {

namespace {

// Lives on Choose's stack for the whole dialog run. ofn is the caller's structure, folder is the
// folder being listed, and filterIndex is 1-based.
struct ChooserState {
  OPENFILENAMEA* ofn = nullptr;
  bool save = false;
  std::string folder;
  DWORD filterIndex = 1;
};

// Folds ASCII letters only. All other bytes compare exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Recursive: '*' tries every suffix of the name, including the empty one, and '?' consumes exactly
// one character. For "a.txt" against "*.TXT", the suffix "a.txt" fails and ".txt" matches
// case-insensitively.
bool Match(const char* name, const char* pattern) {
  for (; *pattern; ++pattern) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (Match(rest, pattern + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != '?' && Lower(*pattern) != Lower(*name)) return false;
    ++name;
  }
  return *name == '\0';
}

// The texts of a filter block: description, patterns, description, ...
std::vector<std::string> FilterTexts(const char* filter) {
  // Each text ends at its NUL. An empty text, meaning the double NUL, ends the block. A null
  // filter gives an empty list.
  std::vector<std::string> texts;
  while (filter && *filter) {
    texts.emplace_back(filter);
    filter += texts.back().size() + 1;
  }
  return texts;
}

std::vector<std::string> SplitPatterns(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  // Looping while start <= size also reads the piece after the last ';'. For example, "*.txt;
  // *.log;;" gives "*.txt" and "*.log": leading spaces are trimmed and empty pieces dropped.
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string p = list.substr(start, end - start);
    while (!p.empty() && p.front() == ' ') p.erase(p.begin());
    if (!p.empty()) out.push_back(p);
    start = end + 1;
  }
  return out;
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder or "." keeps names relative. Join("docs","a") gives "docs\\a", and
  // Join("C:\\","a") adds no second backslash.
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// ---- The dialog ----------------------------------------------------------------

void AddItem(res::DialogTemplateData& d, const char* cls, const char* text, uint32_t style, int id, int x,
             int y, int cx, int cy) {
  res::DialogItem it;
  it.className = cls;
  it.text = text;
  // Every control is made visible. Dialog-unit coordinates are narrowed to the 16 bits the
  // template stores.
  it.style = WS_VISIBLE | style;
  it.id = static_cast<uint32_t>(id);
  it.x = static_cast<int16_t>(x);
  it.y = static_cast<int16_t>(y);
  it.cx = static_cast<int16_t>(cx);
  it.cy = static_cast<int16_t>(cy);
  d.items.push_back(it);
}

std::vector<uint8_t> BuildTemplate(const OPENFILENAMEA& ofn, bool save) {
  res::DialogTemplateData d;
  // DS_CENTER centers the dialog on the owner's monitor through the dialog manager. The OK button
  // is BS_DEFPUSHBUTTON, so DM_GETDEFID finds IDOK and Enter runs OnOk. lpstrTitle overrides the
  // built-in caption.
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  d.cx = 260;
  d.cy = 164;
  d.fontSize = 9;
  d.fontFace = "ＭＳ Ｐゴシック";
  d.caption = ofn.lpstrTitle ? ofn.lpstrTitle : (save ? "名前を付けて保存" : "ファイルを開く");
  // All static labels share this one id because nothing looks them up.
  const int kStatic = 0xFFFF;
  AddItem(d, "STATIC", "フォルダ:", SS_LEFT, kStatic, 7, 7, 40, 8);
  AddItem(d, "STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX, kChooserFolderText, 48, 7, 205, 8);
  AddItem(d, "STATIC", "ファイル名(&N):", SS_LEFT, kStatic, 7, 124, 62, 8);
  AddItem(d, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, kChooserName, 72, 122, 120, 12);
  AddItem(d, "STATIC", "ファイルの種類(&T):", SS_LEFT, kStatic, 7, 143, 62, 8);
  AddItem(d, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, kChooserTypes, 72, 141,
          120, 80);
  AddItem(d, "STATIC", "ファイル(&F):", SS_LEFT, kStatic, 7, 20, 120, 8);
  AddItem(d, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, kChooserFiles, 7, 30,
          120, 86);
  AddItem(d, "STATIC", "フォルダ(&D):", SS_LEFT, kStatic, 133, 20, 120, 8);
  AddItem(d, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, kChooserFolders, 133,
          30, 120, 86);
  AddItem(d, "BUTTON", save ? "保存(&S)" : "開く(&O)", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 200,
          121, 53, 14);
  AddItem(d, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 200, 140, 53, 14);
  return res::EncodeDialog(d);
}

ChooserState* StateOf(HWND dialog) {
  // Null until WM_INITDIALOG stores the state. ChooserProc checks for this before handling
  // commands.
  return reinterpret_cast<ChooserState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void Refill(HWND dialog, const ChooserState& st) {
  SetDlgItemTextA(dialog, kChooserFolderText, st.folder.c_str());
  // The listing is taken afresh with the selected filter's patterns. Only files are filtered;
  // folders are always listed.
  ChooserListing l = ListChooserFolder(st.folder, ChooserPatterns(st.ofn->lpstrFilter, st.filterIndex));
  HWND files = GetDlgItem(dialog, kChooserFiles);
  HWND folders = GetDlgItem(dialog, kChooserFolders);
  SendMessageA(files, LB_RESETCONTENT, 0, 0);
  SendMessageA(folders, LB_RESETCONTENT, 0, 0);
  for (auto& f : l.files) SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
  for (auto& f : l.folders) SendMessageA(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
}

std::string SelectedText(HWND list) {
  LRESULT i = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // Returns an empty string when nothing is selected.
  if (i < 0) return std::string();
  char buffer[MAX_PATH] = {};
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

void Init(HWND dialog, ChooserState* st) {
  // The state pointer is stored before any control is changed.
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(st));
  const OPENFILENAMEA& ofn = *st->ofn;
  // The folder comes from lpstrInitialDir, otherwise ".". A path in lpstrFile overrides it:
  // "docs\\a.txt" gives folder "docs" and name "a.txt".
  st->folder = ofn.lpstrInitialDir && *ofn.lpstrInitialDir ? ofn.lpstrInitialDir : ".";
  std::string initial = ofn.lpstrFile ? ofn.lpstrFile : "";
  size_t slash = initial.find_last_of('\\');
  if (slash != std::string::npos) {
    st->folder = initial.substr(0, slash);
    initial = initial.substr(slash + 1);
  }
  SetDlgItemTextA(dialog, kChooserName, initial.c_str());
  st->filterIndex = ofn.nFilterIndex ? ofn.nFilterIndex : 1;
  HWND types = GetDlgItem(dialog, kChooserTypes);
  for (auto& name : ChooserFilterNames(ofn.lpstrFilter))
    SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  // The combo box is 0-based while filterIndex is 1-based. An index past the last entry lists the
  // first filter's patterns, because ChooserPatterns falls back to it.
  SendMessageA(types, CB_SETCURSEL, st->filterIndex - 1, 0);
  Refill(dialog, *st);
}

bool Confirmed(HWND dialog, const ChooserState& st, const std::string& path) {
  // Directories also count as existing.
  bool exists = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!st.save && (st.ofn->Flags & OFN_FILEMUSTEXIST) && !exists) {
    MessageBoxA(dialog, (path + "\nファイルが見つかりません。\nファイル名を確認してください。").c_str(),
                st.ofn->lpstrTitle ? st.ofn->lpstrTitle : "ファイルを開く", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Only an IDYES answer lets an existing file be overwritten.
  if (st.save && (st.ofn->Flags & OFN_OVERWRITEPROMPT) && exists) {
    return MessageBoxA(dialog, (path + " は既に存在します。\n上書きしますか?").c_str(),
                       st.ofn->lpstrTitle ? st.ofn->lpstrTitle : "名前を付けて保存",
                       MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  }
  return true;
}

// A copy of the structure first builds the full path, with the default extension, in a local
// buffer. Confirmation therefore never writes to the caller's lpstrFile or title buffer. The
// caller's structure is filled only after confirmation, and a buffer that is too small ends the
// dialog with IDCANCEL.
void OnOk(HWND dialog, ChooserState& st) {
  char buffer[MAX_PATH] = {};
  GetDlgItemTextA(dialog, kChooserName, buffer, sizeof buffer);
  std::string name = buffer;
  if (name.empty()) return;
  if (HasWildcard(name)) {  // a typed pattern lists the folder with it
    // Only the file list is replaced. The folder list and the filter combo box stay as they were.
    ChooserListing l = ListChooserFolder(st.folder, SplitPatterns(name));
    HWND files = GetDlgItem(dialog, kChooserFiles);
    SendMessageA(files, LB_RESETCONTENT, 0, 0);
    for (auto& f : l.files) SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
    return;
  }
  DWORD attributes = GetFileAttributesA(Join(st.folder, name).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // A typed folder name is entered, and the name field is cleared.
    st.folder = ChooserEnter(st.folder, name);
    SetDlgItemTextA(dialog, kChooserName, "");
    Refill(dialog, st);
    return;
  }
  OPENFILENAMEA probe = *st.ofn;
  char path[MAX_PATH] = {};
  probe.lpstrFile = path;
  probe.nMaxFile = sizeof path;
  probe.lpstrFileTitle = nullptr;
  if (!ChooserFillResult(probe, st.folder, name) || !Confirmed(dialog, st, path)) return;
  st.ofn->nFilterIndex = st.filterIndex;
  EndDialog(dialog, ChooserFillResult(*st.ofn, st.folder, name) ? IDOK : IDCANCEL);
}

void OnCommand(HWND dialog, ChooserState& st, int id, int code) {
  switch (id) {
    case IDOK:
      OnOk(dialog, st);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
    case kChooserFiles:
      // A single click copies the file name into the edit. A double click also runs OK.
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        std::string f = SelectedText(GetDlgItem(dialog, kChooserFiles));
        if (!f.empty()) SetDlgItemTextA(dialog, kChooserName, f.c_str());
        if (code == LBN_DBLCLK) OnOk(dialog, st);
      }
      break;
    case kChooserFolders:
      if (code == LBN_DBLCLK) {
        std::string f = SelectedText(GetDlgItem(dialog, kChooserFolders));
        if (f.empty()) break;
        st.folder = ChooserEnter(st.folder, f);
        Refill(dialog, st);
      }
      break;
    case kChooserTypes:
      // Changing the filter re-lists the folder with the new patterns.
      if (code == CBN_SELCHANGE) {
        LRESULT i = SendDlgItemMessageA(dialog, kChooserTypes, CB_GETCURSEL, 0, 0);
        if (i >= 0) st.filterIndex = static_cast<DWORD>(i + 1);
        Refill(dialog, st);
      }
      break;
    default:
      break;
  }
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog, reinterpret_cast<ChooserState*>(lParam));
      return TRUE;
    case WM_COMMAND:
      // Every WM_COMMAND answers TRUE, so DefDlgProcA returns DWLP_MSGRESULT. Other messages
      // return FALSE and fall to DialogDefault, which turns WM_CLOSE into IDCANCEL.
      if (ChooserState* st = StateOf(dialog)) OnCommand(dialog, *st, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

std::vector<std::string> ChooserPatterns(const char* filter, DWORD index) {
  auto texts = FilterTexts(filter);
  size_t i = (index ? index : 1) - 1;
  // An index past the last entry falls back to the first. With "Text\0*.txt;*.log\0All\0*.*\0\0",
  // index 2 reads texts[3] = "*.*", while index 5 gives "*.txt" and "*.log".
  if (2 * i + 1 >= texts.size()) i = 0;
  if (texts.size() < 2) return {"*.*"};
  auto patterns = SplitPatterns(texts[2 * i + 1]);
  return patterns.empty() ? std::vector<std::string>{"*.*"} : patterns;
}

std::vector<std::string> ChooserFilterNames(const char* filter) {
  auto texts = FilterTexts(filter);
  std::vector<std::string> names;
  // A trailing description without a pattern text is dropped.
  for (size_t i = 0; i + 1 < texts.size(); i += 2) names.push_back(texts[i]);
  return names;
}

bool ChooserNameMatches(const std::string& name, const std::string& pattern) {
  // These shortcuts accept names without a dot, which Match against "*.*" would reject.
  if (pattern == "*.*" || pattern == "*") return true;
  return Match(name.c_str(), pattern.c_str());
}

ChooserListing ListChooserFolder(const std::string& folder, const std::vector<std::string>& patterns) {
  ChooserListing l;
  WIN32_FIND_DATAA data;
  // Everything is enumerated and files are filtered here, so directories never face the patterns.
  // A folder that cannot be listed yields only "..".
  HANDLE find = FindFirstFileA(Join(folder, "*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        l.folders.push_back(name);
      } else if (std::any_of(patterns.begin(), patterns.end(),
                             [&](const std::string& p) { return ChooserNameMatches(name, p); })) {
        l.files.push_back(name);
      }
    } while (FindNextFileA(find, &data));
    FindClose(find);
  }
  // Sorted bytewise and case-sensitively. ".." goes first, even at a drive root.
  std::sort(l.folders.begin(), l.folders.end());
  std::sort(l.files.begin(), l.files.end());
  l.folders.insert(l.folders.begin(), "..");
  return l;
}

std::string ChooserEnter(const std::string& folder, const std::string& entry) {
  // ("docs","sub") gives "docs\\sub" and (".","sub") gives "sub". ("docs\\sub","..") gives "docs",
  // ("docs","..") gives ".", and ("..","..") gives "..\\..".
  if (entry != "..") return folder == "." || folder.empty() ? entry : Join(folder, entry);
  if (folder == "." || folder.empty()) return "..";
  size_t slash = folder.find_last_of('\\');
  std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
  if (last == "..") return folder + "\\..";
  return slash == std::string::npos ? "." : folder.substr(0, slash);
}

BOOL ChooserFillResult(OPENFILENAMEA& ofn, const std::string& folder, std::string name) {
  // A name without any dot gets the default extension, so "report" with "txt" becomes
  // "report.txt".
  if (name.find('.') == std::string::npos && ofn.lpstrDefExt && *ofn.lpstrDefExt)
    name += std::string(".") + ofn.lpstrDefExt;
  std::string path = Join(folder, name);
  // Fails when lpstrFile is null or when the path plus its NUL exceeds nMaxFile.
  if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) return FALSE;
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  size_t offset = path.size() - name.size();
  size_t dot = name.find_last_of('.');
  ofn.nFileOffset = static_cast<WORD>(offset);
  // For "docs\\a.txt", nFileOffset is 5 and nFileExtension is 5+1+1 = 7, pointing at "txt".
  // Without a dot it points at the terminating NUL.
  ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : offset + dot + 1);
  // The title is copied only if it fits with its NUL; otherwise the title buffer is left
  // unchanged.
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > name.size())
    std::memcpy(ofn.lpstrFileTitle, name.c_str(), name.size() + 1);
  return TRUE;
}

BOOL FileChooserDialog::Choose(OPENFILENAMEA& ofn, bool save) {
  ChooserState st;
  st.ofn = &ofn;
  st.save = save;
  auto block = BuildTemplate(ofn, save);
  // The state and template block stay on this stack until the modal loop returns. A failed
  // creation returns -1, which counts as not chosen, like Cancel.
  INT_PTR r = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(block.data()), ofn.hwndOwner,
                                      ChooserProc, reinterpret_cast<LPARAM>(&st));
  return r == IDOK ? TRUE : FALSE;
}

}  // namespace ui
