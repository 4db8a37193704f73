// Host keys to Windows virtual-key codes. The arguments are SDL's key code
// and scan code as plain ints, so that no SDL header leaks out.
#pragma once

namespace display {

// The virtual key of a key a person pressed, 0 for keys the programs never
// see. Letters and digits give their upper-case ASCII code; left and right
// Shift, Ctrl and Alt give VK_SHIFT, VK_CONTROL and VK_MENU.
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);

}  // namespace display
