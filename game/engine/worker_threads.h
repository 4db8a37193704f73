// The game's two worker threads and holding them still together.
#pragma once

#include "platform/ui/worker_thread.h"

extern WorkerThread g_GameLoopThread;
extern WorkerThread g_EventThread;

// Holds the event thread, then the game-loop thread, at their next gate.
void SuspendWorkerThreads();
// Lets them go on, in the same order.
void ResumeWorkerThreads();
