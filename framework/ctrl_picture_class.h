// Picture wrapper: a static control the program draws, with a front image
// on the control's window DC and a 32-bit back buffer to draw into.
#pragma once

#include "framework/ctrl_class.h"
#include "framework/image/dib_image.h"

// Set before Attach.
struct PictureSetup {
  int nId = 0;
  int nWidth = 0;  // both non-zero: the control is resized to them
  int nHeight = 0;
  int nX = -1;  // dialog units; -1 in either keeps the position
  int nY = -1;
};

class CTRL_PICTURE_CLASS : public CTRL_CLASS {
 public:
  CTRL_PICTURE_CLASS() : CTRL_CLASS(CTRL_KIND_PICTURE) {}

  // Binds the control, sizes and places it, makes the back buffer; the
  // result of making the back buffer.
  int Attach(DLG_CLASS* dialog, const PictureSetup& setup);
  // Copies the back buffer to the control.
  void Present();

  // The control's window DC, held from Attach on; it follows the control
  // wherever it or its dialog moves.
  DibImage m_Front;
  // What the dialog draws into, 32 bits, the control's size at Attach.
  DibImage m_Back;
  PictureSetup m_Setup;
};
