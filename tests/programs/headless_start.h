// A program started headless in a game folder, its first shown frame told
// on a pipe (CV_FRAME_SHOWN_FD): the start the start-up tests share.
#pragma once

#include <sys/types.h>

#include <filesystem>

struct HeadlessStart {
  pid_t pid = -1;  // -1 when the program did not start
  int frame = -1;  // read end: one byte once a frame shows, end of file when it ends first
};

// Starts program in folder with the headless display, the null audio and
// the start's speed check skipped; the rest of the environment but CV_,
// SDL_ and DISPLAY variables is passed on.
HeadlessStart StartHeadless(const char* program, const std::filesystem::path& folder);
