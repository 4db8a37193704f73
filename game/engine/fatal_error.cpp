/*
 * Sends an error the game cannot go on from to both logs and closes the main window; RunGuarded
 * turns the three thrown text kinds into such an error.
 */
#include "game/engine/fatal_error.h"

#include <exception>
#include <string>

#include "platform/core/program.h"
#include "reportlog/report_log.h"

void FatalError(const char* text) {
  LogPrintf("%s", text);
  EcLogWrite(text);
  CloseMainWindow(MAINWND_POST_CLOSE);
}

bool RunGuarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const char* text) {
    FatalError(text);
  } catch (const std::string& text) {
    FatalError(text.c_str());
  } catch (const std::exception& e) {
    FatalError(e.what());
  }
  return false;
}
