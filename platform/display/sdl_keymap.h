// Host keys to Windows virtual-key codes. The arguments are SDL's key code
// and scan code as plain ints, so that no SDL header leaks out.
#pragma once

namespace display {

// The virtual key of a key a person pressed, 0 for keys the programs never
// see. Letters and digits give their upper-case ASCII code; Shift, Ctrl and
// Alt give their sided keys (VK_LSHIFT, VK_RCONTROL, ...).
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);
// True for the keys that carry the extended-key flag (the grey keys, right
// Ctrl and Alt, the keypad's Enter and divide).
bool IsExtendedSdlKey(int sdlScancode);

}  // namespace display
