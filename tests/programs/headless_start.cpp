/*
 * Spawns program in folder with a headless environment and hands back its pid and the read end of
 * a close-on-exec pipe. The write end is duplicated to a descriptor of 100 or more, which F_DUPFD
 * leaves without close-on-exec, and its number goes into CV_FRAME_SHOWN_FD.
 */
#include "tests/programs/headless_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

HeadlessStart StartHeadless(const char* program, const std::filesystem::path& folder) {
  HeadlessStart started;
  int frame[2];
  if (pipe2(frame, O_CLOEXEC) != 0) return started;
  const int announce = fcntl(frame[1], F_DUPFD, 100);  // inherited by the child
  std::vector<std::string> env = {"CV_DISPLAY=headless",   "CV_AUDIO=null",
                                  "CV_CPU_SPEED=skip",     "SDL_VIDEODRIVER=dummy",
                                  "SDL_AUDIODRIVER=dummy", "CV_FRAME_SHOWN_FD=" + std::to_string(announce)};
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    // Inherited CV_, SDL_ and DISPLAY entries are dropped so the fixed values above are the only
    // ones the child sees.
    if (var.rfind("CV_", 0) != 0 && var.rfind("DISPLAY=", 0) != 0 && var.rfind("SDL_", 0) != 0)
      env.push_back(var);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // With both parent copies of the write end closed, the child holds the only writer, so the read
  // end gives end of file once it exits without writing.
  close(announce);
  close(frame[1]);
  if (spawned != 0) {
    close(frame[0]);
    return started;
  }
  started.pid = pid;
  started.frame = frame[0];
  return started;
}
