// What a child program has read and written so far, as its kernel counts it
// (/proc/PID/io): the screen and start tests tell a program reading or copying
// a huge file from one that only starts.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

// The count under key ("rchar:", "wchar:") so far; -1 when it cannot be told.
inline long long ProcessIoCount(pid_t pid, const char* key) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long long value = -1;
  while (io >> name >> value) {
    if (name == key) return value;
  }
  return -1;
}

inline long long BytesRead(pid_t pid) { return ProcessIoCount(pid, "rchar:"); }
inline long long BytesWritten(pid_t pid) { return ProcessIoCount(pid, "wchar:"); }
