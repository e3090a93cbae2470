#pragma once

// The Windows API as the platform's Windows files use it: the lean header, and
// std::min and std::max, not its macros. Included only by *_windows.cpp.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
