// Tells a waiting program (the start-up benchmark) when the first frame is
// on screen: with CV_FRAME_SHOWN_FD naming an open descriptor, one byte is
// written to it once and it is closed.
#pragma once

namespace display {

// The window sink has drawn a device frame into its window.
void NoteFramePresented();
// True once a device frame has been drawn into a window.
bool FramePresented();
// Called where a back end has put a device frame on screen; only the running
// back end named `backend` ("headless" or "sdl") announces.
void AnnounceFrameShown(const char* backend);

}  // namespace display
