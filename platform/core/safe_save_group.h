// Safe saves committed together, so that a set of files that refer to each
// other is never left half old, half new. While a group is open on a thread,
// closing a safe save on that thread only finishes its temporary
// (CloseHandle gives TRUE when it is complete). Commit then puts every
// finished temporary over its target when all of them were complete, and
// otherwise removes them all, leaving every target as it was; so does a
// group that ends without Commit. A group opened inside another one joins it.
#pragma once

class SafeSaveGroup {
 public:
  SafeSaveGroup();
  ~SafeSaveGroup();
  SafeSaveGroup(const SafeSaveGroup&) = delete;
  SafeSaveGroup& operator=(const SafeSaveGroup&) = delete;

  // 1 when every safe save closed in the group was complete and each is now
  // in place; 0 when none was committed (or, if a rename itself failed, not
  // all). A joined group commits nothing and gives 1.
  int Commit();

  struct State;

 private:
  State* state_ = nullptr;  // null for a joined group
};
