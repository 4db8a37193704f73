// The first start of a game folder that ships only "default\": both
// programs offer to copy it to "data\".
#pragma once

#include "platform/core/win32.h"

// 1 when "data\" exists or was copied from "default\" after the question,
// 0 when the start must end (no "default\", No, or a failed copy, after
// which no half "data\" is left).
int CreateDefaultData(HWND owner);
