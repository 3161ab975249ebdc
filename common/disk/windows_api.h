// <windows.h> as the disk's code and its tests include it: without the
// rarely used parts, without the min and max macros that break
// std::min/std::max, and without the macro ReplaceFile, which would rename
// this library's own function to ReplaceFileW. Windows only.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef ReplaceFile
