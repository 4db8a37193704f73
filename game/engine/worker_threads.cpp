/*
 * Owns the game-loop and event workers and holds or releases both together.
 */
#include "game/engine/worker_threads.h"

WorkerThread g_GameLoopThread;
WorkerThread g_EventThread;

void SuspendWorkerThreads() {
  g_EventThread.Suspend();
  g_GameLoopThread.Suspend();
}

void ResumeWorkerThreads() {
  g_EventThread.Resume();
  g_GameLoopThread.Resume();
}
