// The two small modal dialogs that ask for one value: a number in a range
// (template 122) and a short text (template 164).
#pragma once

#include <string>

#include "datamodel/containers.h"
#include "framework/ctrl_editstr_class.h"
#include "framework/ctrl_editval_class.h"
#include "framework/dlg_base.h"

class DLG_INPUT : public DLG_BASE<DLG_INPUT> {
 public:
  DLG_INPUT(DLG_CLASS* parent, WindowList* list, int* value, int minimum, int maximum, const char* caption,
            CTRL_CLASS* anchor, int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  std::string m_strCaption;
  VECTOR_CLASS<CTRL_EDITVAL_CLASS<int>> m_EditVals;
};

class DLG_INPUT_STR : public DLG_BASE<DLG_INPUT_STR> {
 public:
  DLG_INPUT_STR(DLG_CLASS* parent, WindowList* list, std::string* text, int length, int mode,
                const char* caption, CTRL_CLASS* anchor, int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  std::string m_strCaption;
  VECTOR_CLASS<CTRL_EDITSTR_CLASS> m_EditStrs;
};

// Asks for a number between minimum and maximum; 1 on OK (value then holds
// it, clamped), 0 on Cancel or close (value unchanged).
int InputValueDialog(DLG_CLASS* parent, WindowList* list, int* value, int minimum, int maximum,
                     const char* caption, CTRL_CLASS* anchor, int centre);
// Asks for a text of at most length bytes (mode: the text edit's mode).
int InputStringDialog(DLG_CLASS* parent, WindowList* list, std::string* text, int length, int mode,
                      const char* caption, CTRL_CLASS* anchor, int centre);

// A common variable's name holds at most 12 characters, a two-byte
// character counting one.
constexpr int kVariableNameChars = 12;
// Asks for the new name of a common variable ("変数名の入力"); every rename
// of a common variable goes through here. 1 on OK (name then holds it).
int InputVariableName(DLG_CLASS* parent, WindowList* list, std::string* name, CTRL_CLASS* anchor, int centre);
