// Starting programs for the whole-program benchmarks: spawned with an
// argument vector in a folder of their own, with a chosen environment, and
// timed from spawn to exit against a peer.
#pragma once

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_timer.h"

extern char** environ;

// Our environment without the variables starting with one of `dropped`,
// after `extra`.
inline std::vector<std::string> BenchEnvironment(const std::vector<std::string>& extra,
                                                 const std::vector<std::string>& dropped) {
  std::vector<std::string> env = extra;
  for (char** e = environ; *e; ++e) {
    bool keep = true;
    for (const std::string& prefix : dropped)
      keep = keep && std::strncmp(*e, prefix.c_str(), prefix.size()) != 0;
    if (keep) env.push_back(*e);
  }
  return env;
}

// Starts program in folder with exactly env; its pid, or -1.
inline pid_t SpawnIn(const char* program, const std::string& folder, std::vector<std::string> env) {
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Runs `program` in `folder` with exactly env to its end; its exit status
// (-1 when it did not run).
inline int RunToExit(const char* program, const std::string& folder, const std::vector<std::string>& env) {
  pid_t pid = SpawnIn(program, folder, env);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program in `folder` headless; its exit status (-1 when it did not run).
inline int RunHeadless(const char* program, const std::string& folder) {
  return RunToExit(program, folder,
                   BenchEnvironment({"CV_DISPLAY=headless", "CV_AUDIO=null", "SDL_VIDEODRIVER=dummy",
                                     "SDL_AUDIODRIVER=dummy"},
                                    {"CV_"}));
}

// The program run headless `rounds` times, each in a fresh empty folder.
inline Samples TimeProgram(const char* program, int rounds) {
  Samples samples;
  for (int r = 0; r < rounds; ++r) {
    char folder[] = "/tmp/cvstart-XXXXXX";
    if (!mkdtemp(folder)) break;
    int status = 0;
    samples.Time([&] { status = RunHeadless(program, folder); });
    if (status != 0) std::fprintf(stderr, "%s exited with %d\n", program, status);
    std::filesystem::remove_all(folder);
  }
  return samples;
}
