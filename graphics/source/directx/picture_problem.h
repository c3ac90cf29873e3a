#pragma once
// What keeps a picture file's bytes from becoming a texture, in words for
// the game's log and for cftool, so that a damaged file is told apart from
// one of another kind.

#include <cstddef>
#include <string>

// "" when the bytes decode whole as PNG, JPEG, TGA, BMP, DDS or PVR; else
// what is wrong: empty, cut short, a damaged header, another kind of file.
std::string PictureProblem(const void* data, size_t size);

// What is wrong with a BMP or uncompressed TGA that decodes though its
// pixel rows run past the file's end (the decoder fills them): "" for
// any other file.
std::string PictureShortfall(const void* data, size_t size);

// The log line of a picture that does not load: its source (the file, the
// resource; may be empty) and what is wrong.
void LogPictureFailure(const std::string& source, const std::string& problem);
