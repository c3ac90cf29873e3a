// Reads a window of the X display back: saves it as a PNG picture and
// prints the colour at each point given (x,y with y up, as scene units at
// the design size), so a test can check what the running program drew.
//
// usage: window_grab WINDOW_ID OUT.png [X,Y ...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "platform/d3dx/image_file.h"

// Exit codes: 2 for too few arguments, 1 when the display, the window or the output file fails, 0
// otherwise. A point outside the window is only reported in the output and does not change the
// code.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_grab WINDOW_ID OUT.png [X,Y ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_grab: no display\n");
        return 1;
    }
    // Base 0 lets the window id be given in decimal or, with a 0x prefix, in hexadecimal.
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "window_grab: no window %s\n", argv[1]);
        return 1;
    }
    const int width = attributes.width, height = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "window_grab: the window cannot be read\n");
        return 1;
    }
    platform::ImageLevel level;
    level.width = uint32_t(width);
    level.height = uint32_t(height);
    // Rows are packed without padding, so the pixel at x, y starts at byte (y * width + x) * 4.
    level.pitch = uint32_t(width) * 4;
    level.bytes.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* out = &level.bytes[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // Bytes go out as blue, green, red, alpha, the memory order of kA8R8G8B8. The shifts
            // expect the usual masks, with blue in the low byte, green in the next and red in the
            // third.
            out[0] = uint8_t(pixel & image->blue_mask);
            out[1] = uint8_t((pixel & image->green_mask) >> 8);
            out[2] = uint8_t((pixel & image->red_mask) >> 16);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);

    for (int i = 3; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= width || y >= height) {
            std::printf("%s outside\n", argv[i]);
            continue;
        }
        // Window rows run from the top while the given y runs up from the bottom, so in a window
        // 600 high y = 0 reads row 599.
        const uint8_t* p = &level.bytes[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        std::printf("%d,%d #%02x%02x%02x\n", x, y, p[2], p[1], p[0]);
    }

    platform::DecodedImage picture;
    picture.format = platform::Format::kA8R8G8B8;
    // The move empties level, so the points have to be printed before this.
    picture.levels.push_back(std::move(level));
    std::vector<uint8_t> png;
    cMemoryStream stream;
    if (!platform::EncodeImageFile(picture, platform::ImageFileFormat::kPng, &png) ||
        stream.Write(png.data(), uint32_t(png.size())) != png.size() || !WriteStreamToFile(argv[2], nullptr, stream)) {
        std::fprintf(stderr, "window_grab: writing %s failed\n", argv[2]);
        return 1;
    }
    return 0;
}
