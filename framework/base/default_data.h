// The first start of a game folder that ships only "default\": both
// programs offer to copy it to "data\".
#pragma once

#include <string>

#include "platform/core/win32.h"

// 1 when "data\" exists or was copied from "default\" after the question,
// 0 when the start must end: the last error is then why the copy failed
// (after which no half "data\" is left), or ERROR_SUCCESS when there was
// no "default\" or the answer was No.
int CreateDefaultData(HWND owner);

// For a box: why the copy of "default\" failed, from the last error
// CreateDefaultData left.
std::string DefaultDataCopyText(DWORD error);

// The report log line and error box of a start that could not make
// "data\": with the cause when a copy failed (error not ERROR_SUCCESS).
void ReportDefaultDataFailure(DWORD error);
