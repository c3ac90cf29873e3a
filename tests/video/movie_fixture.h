#pragma once
// Encodes tiny Ogg Theora (+ Vorbis) movies in memory for the tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace video_test {

struct MovieParams {
    int width = 32; // multiple of 16
    int height = 32;
    int fps = 10;
    int frames = 10;
    // Plane values of every frame: Y rises by frame so frames differ.
    int luma = 16;
    int lumaStep = 20;
    int u = 128;
    int v = 128;
    // A detailed picture that moves each frame instead of flat planes, so
    // that decoding costs what a real movie's does.
    bool detailed = false;
    bool video = true;
    // Sound: 0 channels for none.
    int channels = 1;
    int rate = 22050;
    double seconds = 1.0;
};

std::vector<uint8_t> EncodeMovie(const MovieParams& params);

// The offset of the first packet that starts with these bytes (a header's
// kind and name, "\x05vorbis"), or 0.
size_t FindPacket(const std::vector<uint8_t>& movie, const std::string& start);
// Flips bits of the byte at `at` and seals its page again, so that the Ogg
// layer takes the page and only the codec meets the damage.
void DamageSealed(std::vector<uint8_t>& movie, size_t at, uint8_t bits);

} // namespace video_test
