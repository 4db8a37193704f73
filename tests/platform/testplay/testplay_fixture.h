// A fresh game folder per test with the probe program copied in as
// "Game.exe", and helpers to start it and wait for it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/process_handles.h"
#include "platform/core/scope_folder.h"
#include "platform/core/shell_execute.h"
#include "tests/support/temp_folder.h"

class TestPlayFolder : public ::testing::Test {
 protected:
  // Copies a program file into the folder (executable unless told not to).
  static void CopyProgram(const char* from, const std::string& name, bool executable = true) {
    std::filesystem::copy_file(from, name, std::filesystem::copy_options::overwrite_existing);
    chmod(name.c_str(), executable ? 0755 : 0644);
  }

  void SetUp() override { CopyProgram(CV_PROBE_PROGRAM, "Game.exe"); }

  void TearDown() override {
    for (HANDLE h : started_) {
      TerminateProcess(h, 0);
      WaitForSingleObject(h, 2000);
      CloseHandle(h);
    }
    ForgetScope();
  }

  // Removes the scope folder of the working folder (locks and sockets that
  // tests leave behind).
  static void ForgetScope() {
    std::string scope;
    if (GetScopeFolder(scope, false)) std::filesystem::remove_all(scope);
  }

  // Starts "Game.exe" with the parameters; the handle is ended at tear-down.
  HANDLE Start(const std::string& parameters, int show = 1, const char* directory = nullptr) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = "Game.exe";
    info.lpParameters = parameters.c_str();
    info.lpDirectory = directory;
    info.nShow = show;
    EXPECT_TRUE(ShellExecuteExA(&info));
    EXPECT_GT(reinterpret_cast<uintptr_t>(info.hInstApp), 32u);
    if (info.hProcess) started_.push_back(info.hProcess);
    return info.hProcess;
  }

  // The exit code once the process has ended (-1 when it did not end in time).
  static long ExitCodeOf(HANDLE process, DWORD waitMs = 10000) {
    if (WaitForSingleObject(process, waitMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<long>(code);
  }

  // Retries check every 10 ms for up to timeoutMs; true when it held.
  template <class F>
  static bool Eventually(F check, int timeoutMs = 30000) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      if (check()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return check();
  }

  TempFolder folder_;
  std::vector<HANDLE> started_;
};
