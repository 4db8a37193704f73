// The rows of an event page's action list: the kind's name and a short
// detail of its most telling parameters.
#pragma once

#include <string>

#include "framework/name_lists.h"  // kMissingName

class cEventAct;

// The action list's row text: *text := the kind's name and its detail. The
// row is not used. Every lookup is bounded: a parameter past the action's
// vectors reads as 0 or an empty text, an entry past its table reads as
// kMissingName.
void MakeActionText(std::string* text, int row, cEventAct* action);
