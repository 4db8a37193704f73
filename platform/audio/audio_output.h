// The audio layer's output: the process's mixer, the sink that drains it,
// the headless event log, and how notifications reach windows and threads.
#pragma once

#include <string>
#include <vector>

#include "platform/core/win32.h"

class Mixer;

// The process's mixer, created on first use.
Mixer& GetAudioMixer();
// Opens the sink once: SDL2 when CV_AUDIO is not "null" and a device
// exists, otherwise the null sink.
void EnsureAudioOutput();
// Closes the sink (a later EnsureAudioOutput opens it again).
void ShutdownAudioOutput();
// True when the open sink is the null sink (also before any is open).
bool AudioOutputIsNull();

// Null sink: mixes `frames` frames (interleaved stereo float) into out and
// delivers the notifications that produced. Does nothing but clear out when
// a device sink is open.
void RenderAudioSpan(float* out, int frames);

// Headless record of what was started, stopped and at what level, e.g.
// "dsound play 3 loop 0 volume -600", "vox play bgm\a.ogg".
void LogAudioEvent(const std::string& line);
std::vector<std::string> TakeAudioEvents();

// How MM_MOM_DONE, MM_MCINOTIFY and the like are posted: through the window
// system's PostThreadMessageA and PostMessageA unless a test installs
// recorders. A null poster restores the window system's.
typedef BOOL (*AudioThreadPoster)(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
typedef BOOL (*AudioWindowPoster)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SetAudioMessagePosters(AudioThreadPoster thread, AudioWindowPoster window);
BOOL PostAudioThreadMessage(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostAudioWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
