// Planted: the lower library reaches up.
#include "low/low.h"
#include "high/high.h"
int Low() { return High(); }
