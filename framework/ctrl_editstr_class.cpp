#include "framework/ctrl_editstr_class.h"

#include <vector>

#include "datamodel/value_functions.h"
#include "framework/dlg_class.h"
#include "framework/base/message_text.h"
#include "platform/ui/commctrl.h"

namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Where the last character of text starts (a double-byte character is
// never divided).
size_t LastCharStart(const std::string& text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size();) {
    last = i;
    i += IsLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return last;
}

// Guards the loops that shorten a text, as the edit's own limit does.
constexpr int kMaxCuts = 999999;

}  // namespace

int StrCountLines(const std::string& text) {
  if (text.empty()) return 0;
  int lines = 1;
  for (char c : text)
    if (c == '\n') ++lines;
  return lines;
}

int StrRFindFrom(const std::string& text, const std::string& what, int position) {
  if (position < 0 || position > static_cast<int>(text.size())) return -1;
  size_t found = text.rfind(what, static_cast<size_t>(position));
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

void CTRL_EDITSTR_CLASS::Attach(DLG_CLASS* dialog, const EditStrSetup& setup) {
  m_nEditVariety = 2;
  CTRL_CLASS::Attach(dialog, setup.nId);
  m_lpField = setup.lpField;
  m_nMaxLength = setup.nMaxLength ? setup.nMaxLength : 4096;
  m_nLineChars = setup.nLineChars ? setup.nLineChars : 1024;
  m_nLines = setup.nLines ? setup.nLines : 32;
  m_bMessageMode = setup.bMessageMode;
  for (int i = 0; i < 4; ++i) m_nExtra[i] = setup.nExtra[i];
  SetText(m_lpField ? *m_lpField : std::string());
  Resync();
}

void CTRL_EDITSTR_CLASS::SetText(const std::string& text) {
  // The EN_UPDATE of this write is left out: the OnChange below, with the
  // setting flag on, is the one that applies the limits.
  m_bBusy = 1;
  SetDlgItemTextA(m_hParent, m_wId, text.c_str());
  m_bBusy = 0;
  m_strLast = text;
  m_bSetting = 1;
  OnChange();
  m_bSetting = 0;
}

void CTRL_EDITSTR_CLASS::DataToCtrl() {
  // Through SetText, so a field with more lines than allowed keeps its
  // first lines rather than being refused for the last text shown.
  if (!m_lpField) return;
  SetText(*m_lpField);
  Resync();
}

void CTRL_EDITSTR_CLASS::CtrlToData() {
  if (!m_lpField || OwnerFilling()) return;
  *m_lpField = ReadText();
  Resync();
}

int CTRL_EDITSTR_CLASS::Changed() { return m_lpField && ReadText() != m_strSynced ? 1 : 0; }

void CTRL_EDITSTR_CLASS::Resync() { m_strSynced = ReadText(); }

std::string CTRL_EDITSTR_CLASS::ReadText() const {
  int limit = m_bMessageMode ? 2 * m_nMaxLength - 1 : m_nMaxLength;
  if (limit <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(limit) + 1, '\0');
  GetDlgItemTextA(m_hParent, m_wId, buffer.data(), limit);
  return std::string(buffer.data());
}

int CTRL_EDITSTR_CLASS::Measure(const std::string& text) const {
  return m_bMessageMode ? MbTextLength(text.c_str()) : static_cast<int>(text.size());
}

void CTRL_EDITSTR_CLASS::CutLine(std::string& line) const {
  for (int n = 0; n < kMaxCuts && !line.empty() && Measure(line) > m_nLineChars; ++n)
    line.resize(LastCharStart(line));
}

int CTRL_EDITSTR_CLASS::RefusedJoin(const std::string& text, int start, int end) const {
  if (!(GetAsyncKeyState(VK_BACK) & 0x8000) || start != end) return 0;
  if (text.size() + 2 != m_strLast.size() || StrCountLines(text) >= StrCountLines(m_strLast)) return 0;
  std::string before = StrMid(m_strLast, 0, end);
  size_t feed = before.rfind('\n');
  if (feed != std::string::npos) before = before.substr(feed);
  return Measure(before) >= m_nLineChars ? 1 : 0;
}

void CTRL_EDITSTR_CLASS::BreakLines(std::string& text, int& start, int& end) const {
  size_t pos = 0;
  bool lastLine = false;
  for (int looked = 0; looked < m_nLines; ++looked) {
    size_t lineEnd = pos < text.size() ? text.find('\r', pos) : std::string::npos;
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string line = pos < text.size() ? text.substr(pos, lineEnd - pos) : std::string();
    if (Measure(line) > m_nLineChars) {
      CutLine(line);
      int split = static_cast<int>(pos + line.size());
      text.insert(static_cast<size_t>(split), "\r\n");
      if (start >= split) start += 2;
      if (end >= split) end += 2;
      // The moved bytes join the start of the next line.
      size_t next = text.find('\r', static_cast<size_t>(split) + 2);
      if (next != std::string::npos) text.erase(next, 2);
    }
    if (lastLine) break;
    size_t next = pos < text.size() ? text.find('\r', pos) : std::string::npos;
    if (next != std::string::npos) {
      pos = next + 2;
    } else {
      // The last line is looked at once more, from its start: a part split
      // off above may still be too long.
      size_t lastCr = text.rfind('\r');
      pos = lastCr == std::string::npos ? 0 : lastCr + 2;
      lastLine = true;
    }
  }
}

std::string CTRL_EDITSTR_CLASS::CutToLines(const std::string& text) const {
  std::string result;
  size_t pos = 0;
  for (int line = 0; line < m_nLines; ++line) {
    size_t lineEnd = text.find("\r\n", pos);
    std::string part = text.substr(pos, lineEnd == std::string::npos ? std::string::npos : lineEnd - pos);
    CutLine(part);
    if (line > 0) result += "\r\n";
    result += part;
    if (lineEnd == std::string::npos) break;
    pos = lineEnd + 2;
  }
  return result;
}

// Applies the limits to the edit's text after a change: refused joins and
// changes with too many lines go back to the last text; long lines are
// broken with their last characters moved to the next line.
void CTRL_EDITSTR_CLASS::OnChange() {
  if (m_bBusy) return;
  m_bBusy = 1;
  std::string text = ReadText();
  DWORD selStart = 0, selEnd = 0;
  SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
  m_nSelStart = static_cast<int>(selStart);
  m_nSelEnd = static_cast<int>(selEnd);
  int start = m_nSelStart, end = m_nSelEnd;
  if (m_nLines > 0 || m_nLineChars > 0) {
    if (RefusedJoin(text, start, end)) {
      text = m_strLast;
    } else {
      BreakLines(text, start, end);
      if (StrCountLines(text) > m_nLines) {
        if (m_bSetting) {
          text = CutToLines(m_strLast);
        } else {
          text = m_strLast;
          start = m_nSelStart;
          end = m_nSelEnd;
        }
      }
      int size = static_cast<int>(text.size());
      if (start > 0 && start < size && text[start] == '\n') ++start;
      if (end > 0 && end < size && text[end] == '\n') ++end;
      if (start > size) start = size;
      if (end > size) end = size;
    }
  }
  SetDlgItemTextA(m_hParent, m_wId, text.c_str());
  if (!m_bSetting) SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  m_strLast = text;
  m_bBusy = 0;
}
