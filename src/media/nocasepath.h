#pragma once
// The case-insensitive file lookup lives in shell/findfile.h; this header
// only forwards to it for the files that still include it here.
#include "shell/findfile.h"
