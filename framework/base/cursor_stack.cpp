/*
 * Keeps g_MapCursor, a stack that starts with one zeroed entry. Push and Pop change its depth, and
 * a process-reset part for RESET_FRAMEWORK returns it to one entry.
 */
#include "framework/base/cursor_stack.h"

#include "platform/core/process_reset.h"

// Built by static construction; its constructor reads no other global.
CursorStack g_MapCursor;

CursorStack::CursorStack() { Reset(); }

void CursorStack::Reset() {
  m_vEntries.resize(1);
  m_vEntries.At(0) = CursorEntry();
}

void CursorStack::Push(int mode) {
  CursorEntry entry;
  // Mode 1 starts the new top from the old top; any other mode starts from zeros.
  if (mode == 1 && !m_vEntries.empty()) entry = m_vEntries.back();
  m_vEntries.push_back(entry);
}

void CursorStack::Pop(int mode) {
  // Pop never removes the last entry, so Top always has one to return.
  if (m_vEntries.size() < 2) return;
  CursorEntry removed = m_vEntries.back();
  m_vEntries.pop_back();
  if (mode == 0) m_vEntries.back() = CursorEntry();
  if (mode == 2) m_vEntries.back() = removed;
}

CursorEntry& CursorStack::Top() {
  // A reference returned by Top can move when Push grows the vector.
  if (m_vEntries.empty()) m_vEntries.resize(1);
  return m_vEntries.back();
}

CursorEntry* CursorStack::Below() {
  return m_vEntries.size() < 2 ? nullptr : &m_vEntries[m_vEntries.size() - 2];
}

void ResetCursorCells(CursorStack& stack) { stack.Reset(); }

namespace {
const ProcessResetPart kResetMapCursor(RESET_FRAMEWORK, [] { g_MapCursor.Reset(); });
}  // namespace
