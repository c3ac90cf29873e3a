#pragma once
// The stream integer helpers moved to the foundation; this name stays for
// the code that still includes it here.
#include "basic/source/win32/binary_io.h"
