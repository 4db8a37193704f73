// An undo and redo history of whole snapshots of several kinds taken
// together, shared by the stage and world-map editors.
#pragma once

#include <cstdint>
#include <tuple>

#include "datamodel/containers.h"
#include "reportlog/report_log.h"

// A view over the snapshot lists that an editor's state holds: one list
// per kind on each side, pushed and popped together, so one step is the
// snapshots at the same position. The newest step is at the end.
template <class... Kinds>
class SnapshotHistory {
 public:
  // One side: a list of snapshots for each kind.
  using Side = std::tuple<LIST_CLASS<Kinds>&...>;
  // Bytes one step of the given contents needs.
  using Estimate = uint64_t (*)(const Kinds&...);

  // depth: the most steps a side keeps (the oldest goes first).
  SnapshotHistory(Side undo, Side redo, int depth, Estimate estimate)
      : undo_(undo), redo_(redo), depth_(depth), estimate_(estimate) {}

  // Appends a copy of present to target (one of the two sides). When the
  // free physical memory is not above the estimate, both sides are emptied
  // and nothing is pushed: 0.
  int Push(Side target, const Kinds&... present) {
    if (GetAvailPhysMemory() <= estimate_(present...)) {
      Clear();
      return 0;
    }
    std::apply([&](auto&... lists) { (DropOldest(lists), ...); }, target);
    std::apply([&](auto&... lists) { (lists.push_back(present), ...); }, target);
    return 1;
  }
  // An edit about to happen: present goes onto the undo side and the redo
  // side is emptied (also when the push was refused).
  int Record(const Kinds&... present) {
    int pushed = Push(undo_, present...);
    ClearSide(redo_);
    return pushed;
  }
  // Puts the newest undo step into present, pushing present onto the redo
  // side first; nothing when there is no step or that push was refused
  // (the guard then emptied the step too).
  void Undo(Kinds&... present) { Step(undo_, redo_, present...); }
  // The mirror of Undo.
  void Redo(Kinds&... present) { Step(redo_, undo_, present...); }
  // Empties both sides.
  void Clear() {
    ClearSide(undo_);
    ClearSide(redo_);
  }
  // 1 when the side holds a step.
  int CanUndo() const { return !std::get<0>(undo_).empty(); }
  int CanRedo() const { return !std::get<0>(redo_).empty(); }

 private:
  template <class T>
  void DropOldest(LIST_CLASS<T>& list) const {
    if (!list.empty() && list.size() >= static_cast<size_t>(depth_)) list.pop_front();
  }
  static void ClearSide(Side side) {
    std::apply([](auto&... lists) { (lists.clear(), ...); }, side);
  }
  template <class T>
  static void TakeNewest(LIST_CLASS<T>& list, T& into) {
    if (list.empty()) return;
    into = list.back();
    list.pop_back();
  }
  void Step(Side from, Side to, Kinds&... present) {
    if (std::get<0>(from).empty()) return;
    if (!Push(to, present...)) return;
    std::apply([&](auto&... lists) { (TakeNewest(lists, present), ...); }, from);
  }

  Side undo_;
  Side redo_;
  int depth_;
  Estimate estimate_;
};
