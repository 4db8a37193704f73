// The process-wide stock pens, brushes and fonts.
#pragma once

#include "platform/gdi/gdi_object.h"

// The stock object of a GetStockObject index, or null for an unknown index.
GdiObject* StockObject(int index);

class GdiBitmap;
// The 1 x 1 bitmap every new memory DC holds; any number of DCs may hold it.
GdiBitmap* DefaultBitmap();
