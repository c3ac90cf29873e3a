#pragma once
// The frame as drawn: the back buffer read back after the frame's draws,
// and written as a PNG picture. Render thread only.

#include <string>

#include "platform/d3dx/image_file.h"

// One opaque A8R8G8B8 level, rows top first; false without a device or when
// the back buffer cannot be read.
bool ReadBackFrame(platform::DecodedImage& image);
// False when the picture cannot be encoded or the file cannot be written.
bool SaveImagePng(const platform::DecodedImage& image, const std::string& path);
