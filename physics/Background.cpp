/*
 * Only defines the two handles, null until the objects are created.
 */
#include "physics/Background.h"

HBRUSH g_hBackgroundBrush = nullptr;
HPEN g_hBackgroundPen = nullptr;
