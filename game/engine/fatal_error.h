// The one path that ends the game on an error it cannot go on from.
#pragma once

#include <functional>

// Writes the text to the report log and the error-context log and closes
// the main window without the quit question.
void FatalError(const char* text);
// Runs work; a text it throws (const char*, std::string or an exception's
// what()) goes to FatalError. true when nothing was thrown.
bool RunGuarded(const std::function<void()>& work);
