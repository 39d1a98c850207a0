// Saving a canvas as an 8-bit PNG file.
#pragma once

#include "Canvas.h"

// Writes RGB when every pixel is opaque, RGBA otherwise. Prints the reason and returns false
// when the file cannot be written.
bool WritePng(const char* path, const CCanvas& canvas);
