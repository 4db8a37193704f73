// Pieces both map editors' windows are built from: tool-bar buttons, menu
// enabling and the map view (picture 1075 with scroll bars 1196 and 1197).
#pragma once

#include "framework/dlg_class.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/winuser.h"

namespace map_window {

constexpr int kMapPicture = 1075;
constexpr int kMapHScroll = 1196;
constexpr int kMapVScroll = 1197;

// A tool-bar button showing image with command, enabled.
TBBUTTON Button(int image, int command, BYTE style);
TBBUTTON Separator();
// Enables or greys menu item id.
void EnableMenuCommand(HMENU menu, int id, int enable);

// Makes the view picture and its scroll bars when the template lacks them and
// attaches the window's view and scroll wrappers (the base attaches its bars
// only when the layout asked for them).
void AttachMapView(DLG_CLASS& window);

}  // namespace map_window
