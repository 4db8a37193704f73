// The functions over a menu's command list (cCmd records with an enabled
// flag). "Position" counts enabled commands only, "index" every command.
// The system names them cCmd::CountEnabled, cCmd::GetCmdNum and so on.
#pragma once

#include "datamodel/containers.h"
#include "datamodel/skill.h"

namespace CmdList {
// The number of enabled commands.
int CountEnabled(const VECTOR_CLASS<cCmd>& list);
// The index of the position-th enabled command; 0 (reported) when none.
int GetCmdNum(int position, const VECTOR_CLASS<cCmd>& list);
// The position of command index among the enabled ones; 0 when it is
// disabled.
int GetCursorPos(int index, const VECTOR_CLASS<cCmd>& list);
// unit x max(1, widest enabled label + 1), labels measured in characters.
int GetMaxLabelWidth(const VECTOR_CLASS<cCmd>& list, int unit);
// The left edge of a command window centred on x (x itself for a list
// without text).
int CommandWindowLeft(int x, const VECTOR_CLASS<cCmd>& list);
}  // namespace CmdList
