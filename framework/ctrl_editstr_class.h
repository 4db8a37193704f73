// Text edit wrapper: an edit control bound to a string field that keeps, while
// the author types, a maximum length, a number of characters per line and a
// number of lines. A line that grows too long is broken and its last
// characters move to the next line; a change that makes too many lines is
// undone. In message mode characters are counted as the game shows them
// (MbTextLength), otherwise bytes are counted.
#pragma once

#include <string>

#include "framework/ctrl_class.h"

// Set before Attach (the text-edit set-up values, in their order).
struct EditStrSetup {
  int nId = 0;
  std::string* lpField = nullptr;
  int nMaxLength = 0;  // 0: 4096; the read keeps at most this - 1 bytes
  int nLineChars = 0;  // 0: 1024
  int nLines = 0;      // 0: 32
  int bMessageMode = 0;
  int nExtra[4] = {0, 0, 0, 0};  // kept, read by no operation
};

class CTRL_EDITSTR_CLASS : public CTRL_EDIT_CLASS {
 public:
  CTRL_EDITSTR_CLASS() : CTRL_EDIT_CLASS(CTRL_KIND_EDITSTR) {}

  // Binds the edit, takes the limits and shows the field through SetText.
  void Attach(DLG_CLASS* dialog, const EditStrSetup& setup);
  // Replaces the edit's text from code and applies the limits; the field
  // is not written.
  void SetText(const std::string& text);
  // Shows the field; the EN_UPDATE that follows applies the limits.
  void DataToCtrl() override;
  // Stores the edit's text, cut to the maximum length.
  void CtrlToData() override;
  // Applies the limits after every change (see the .cpp).
  void OnChange() override;
  int Changed() override;
  void Resync() override;

  // The edit's text read through the maximum-length buffer.
  std::string ReadText() const;
  // The measure of a text: characters in message mode, else bytes.
  int Measure(const std::string& text) const;

  std::string* m_lpField = nullptr;
  int m_nMaxLength = 4096;
  int m_bMessageMode = 0;
  int m_nLineChars = 1024;
  int m_nLines = 32;
  int m_bSetting = 0;
  std::string m_strLast;
  int m_nSelStart = 0;
  int m_nSelEnd = 0;
  int m_nExtra[4] = {0, 0, 0, 0};
  EditStrSetup m_Setup;
  // The text the field agrees with.
  std::string m_strSynced;

 private:
  // Step 4 of OnChange: 1 when Backspace joined a line to a full one.
  int RefusedJoin(const std::string& text, int start, int end) const;
  // Breaks lines that are too long; moves the caret with the text.
  void BreakLines(std::string& text, int& start, int& end) const;
  // Cuts text to its first lines, each to the line measure.
  std::string CutToLines(const std::string& text) const;
  void CutLine(std::string& line) const;
};

// 0 for an empty text, else 1 + the number of "\n".
int StrCountLines(const std::string& text);
// The last occurrence of what that starts at or before position; -1 when
// position is negative or past the text's length, or when there is none.
int StrRFindFrom(const std::string& text, const std::string& what, int position);
