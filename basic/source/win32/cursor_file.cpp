/*
 * Turns the bytes of a cursor file into ARGB pictures with hot spots and a list of timed steps.
 * Data that starts with "RIFF" takes the animation path, where each "icon" chunk of the frame list
 * is a whole cursor directory of its own; other data goes straight to the directory path and gives
 * one frame and one step. Both paths meet in DecodeDirectory, which picks one picture and hands it
 * to the PNG or the bitmap decoder. A failure travels up as false, and the error text keeps the
 * reason given by the innermost check.
 */
#include "basic/source/win32/cursor_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "basic/source/byte_reader.h"
#include "platform/d3dx/image_file.h"

using platform::CursorAnimation;
using platform::CursorImage;

namespace {

// A directory above this count is refused, not cut.
constexpr size_t kMaxDirectoryEntries = 64;
// With pictures of at most 256 by 256 pixels of 4 bytes, this holds the decoded frames of one file
// to 256 * 256 KiB = 64 MiB.
constexpr size_t kMaxAnimationFrames = 256;
// Bounds the step list as well as the rate and sequence arrays; what goes beyond it is cut off
// without an error.
constexpr size_t kMaxAnimationSteps = 4096;
constexpr uint32_t kAniFramesAreIcons = 1; // the frames are icon or cursor files
constexpr uint32_t kAniHasSequence = 2;

// Returns false so that a check can give its reason and leave in one statement; a null error
// pointer drops the reason.
bool Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

// Compares exactly four bytes, so a shorter tag needs its trailing space, as in "seq ". Null
// counts as no match, which lets the result of Span or Take be passed in without a test.
bool IsTag(const uint8_t* bytes, const char* tag)
{
    return bytes && std::memcmp(bytes, tag, 4) == 0;
}

// The `count` bytes at `offset` of the data; null when they are not all there.
const uint8_t* Span(const uint8_t* data, size_t size, uint64_t offset, uint64_t count)
{
    // A reader of its own for each call, so the caller's reader keeps its position while a picture
    // elsewhere in the data is looked up.
    cByteReader in(data, size);
    return in.Seek(offset) ? in.Take(count) : nullptr;
}

// Each channel must lie within 0 to 255, as nothing is masked here: Argb(0xFF, 0x12, 0x34, 0x56)
// gives 0xFF123456.
uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// A PNG picture of the size its directory entry declares, decoded as the
// textures are (which checks its chunks before the decoder sees them).
bool DecodePng(const uint8_t* data, size_t size, int width, int height, CursorImage* out, std::string* error)
{
    // The header's size first, so a picture larger than its entry is never
    // decoded.
    platform::DecodedImage header;
    if (!platform::PeekImageFile(data, size, &header) || header.fileFormat != platform::ImageFileFormat::kPng)
        return Fail(error, "unreadable PNG picture");
    if (header.width() != uint32_t(width) || header.height() != uint32_t(height))
        return Fail(error, "PNG picture of another size than its entry");
    platform::DecodedImage image;
    // Other pixel formats are refused because the loop below reads four bytes for each pixel.
    if (!platform::DecodeImageFile(data, size, &image) || image.format != platform::Format::kA8R8G8B8)
        return Fail(error, "unreadable PNG picture");
    const platform::ImageLevel& level = image.levels[0];
    out->width = width;
    out->height = height;
    out->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < out->pixels.size(); ++i) {
        // Pixel i is read at byte i * 4, which takes the rows as following each other without
        // padding.
        const uint8_t* p = level.bytes.data() + i * 4; // B, G, R, A
        out->pixels[i] = Argb(p[3], p[2], p[1], p[0]);
    }
    return true;
}

// A device-independent bitmap as icons hold it: the header, a palette for up
// to 8 bits, the colour rows and then the 1-bit transparency mask, both
// bottom row first, with twice the picture's height in the header.
bool DecodeIconBitmap(const uint8_t* data, size_t size, CursorImage* out, std::string* error)
{
    // The fields are read in file order without a test each; the one Ok() after them decides
    // whether their values may be used.
    cByteReader dib(data, size);
    const uint32_t headerSize = dib.U32();
    const int32_t width = dib.I32();
    const int32_t doubledHeight = dib.I32();
    dib.Skip(2); // planes
    const uint32_t bits = dib.U16();
    const uint32_t compression = dib.U32();
    dib.Skip(12); // image size, resolution
    const uint32_t colorsUsed = dib.U32();
    dib.Skip(4); // important colours
    if (!dib.Ok())
        return Fail(error, "bitmap header cut short");
    // The fields read so far make up the 40 bytes of the basic header. A longer header is passed
    // by its own size, so that the next read starts behind its extra fields.
    if (headerSize < 40 || !dib.Seek(headerSize))
        return Fail(error, "bad bitmap header size");
    // The height counts the colour and the mask rows together, so a picture of 32 rows says 64
    // here. Negative heights are refused too, and the limits keep the stride and size products
    // below small.
    if (width < 1 || width > kMaxCursorExtent || doubledHeight < 2 || doubledHeight > 2 * kMaxCursorExtent)
        return Fail(error, "bitmap of an unsupported size");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return Fail(error, "bitmap of an unsupported depth");
    // Plain rows, or for 32 bits the standard channel masks after the header.
    const bool masks = compression == 3 && bits == 32;
    if (compression != 0 && !masks)
        return Fail(error, "compressed bitmap");
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(doubledHeight / 2);

    size_t colors = 0;
    if (bits <= 8) {
        const size_t most = size_t(1) << bits;
        // A count of 0 stands for the full palette, and a larger one is cut to it: at 4 bits both
        // 0 and 300 give 16. Above 8 bits colors stays 0.
        colors = colorsUsed == 0 ? most : std::min<size_t>(colorsUsed, most);
    }
    // The three 4-byte channel masks follow the header when it is the 40-byte kind; a longer one
    // holds them itself and has been passed already. Depths above 8 bits take 0 bytes here, and
    // the test below relies on a non-null result for that.
    const uint8_t* palette = (!masks || headerSize != 40 || dib.Skip(12)) ? dib.Take(colors * 4) : nullptr;
    if (!palette)
        return Fail(error, "bitmap palette cut short");
    // Rows are padded to a multiple of 4 bytes: 33 pixels of 1 bit need (33 + 31) / 32 * 4 = 8
    // bytes.
    const size_t colorStride = (w * bits + 31) / 32 * 4;
    const uint8_t* colorRows = dib.Take(colorStride * h);
    if (!colorRows)
        return Fail(error, "bitmap rows cut short");
    const size_t maskStride = (w + 31) / 32 * 4;
    // A 32-bit picture may lack its mask, since its alpha can say what is transparent. The length
    // is asked first, so that a missing mask is not a failed read; other depths are refused
    // without one.
    const uint8_t* maskRows = dib.Left() >= maskStride * h ? dib.Take(maskStride * h) : nullptr;
    if (!maskRows && bits != 32)
        return Fail(error, "bitmap mask cut short");

    out->width = width;
    out->height = static_cast<int32_t>(h);
    out->pixels.assign(w * h, 0);
    // Becomes true with the first 32-bit pixel whose alpha is not 0. From then on the alpha values
    // stand as they are and the mask is ignored.
    bool anyAlpha = false;
    for (size_t y = 0; y < h; ++y) {
        // The file stores the bottom row first and the output starts with the top one, so y = 0
        // reads the last stored row.
        const uint8_t* row = colorRows + (h - 1 - y) * colorStride;
        for (size_t x = 0; x < w; ++x) {
            uint32_t blue, green, red, alpha = 0xFF;
            if (bits == 32 || bits == 24) {
                const uint8_t* p = row + x * (bits / 8);
                blue = p[0];
                green = p[1];
                red = p[2];
                if (bits == 32) {
                    alpha = p[3];
                    anyAlpha = anyAlpha || alpha != 0;
                }
            } else {
                const size_t bit = x * bits;
                const uint32_t byte = row[bit / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 8 - 4 -
                // 0 = 4 and takes the high half of the byte, while x = 1 shifts by 0 and takes the
                // low half.
                const uint32_t index = byte >> (8 - bits - bit % 8) & ((1u << bits) - 1);
                // The header may give fewer colours than the depth can address, so an index can
                // point behind the palette: with 10 colours at 4 bits, 10 to 15 are refused.
                if (index >= colors)
                    return Fail(error, "bitmap colour outside its palette");
                const uint8_t* entry = palette + index * 4;
                blue = entry[0];
                green = entry[1];
                red = entry[2];
            }
            out->pixels[y * w + x] = Argb(alpha, red, green, blue);
        }
    }
    // Without alpha the mask decides: a set bit is transparent, unless the
    // colour is not black, which on the system would invert the screen; a
    // solid black stands in for that.
    if (!maskRows && !anyAlpha) {
        // Reached by a 32-bit picture with no mask and alpha 0 throughout. Nothing marks a
        // transparent pixel then, so the whole picture is made opaque instead of invisible.
        for (uint32_t& pixel : out->pixels)
            pixel |= 0xFF000000u;
    } else if (maskRows && !anyAlpha) {
        for (size_t y = 0; y < h; ++y) {
            const uint8_t* row = maskRows + (h - 1 - y) * maskStride;
            for (size_t x = 0; x < w; ++x) {
                // Mask pixels run from the highest bit down: x = 10 is bit 5 of byte 1.
                const bool clear = row[x / 8] >> (7 - x % 8) & 1;
                uint32_t& pixel = out->pixels[y * w + x];
                if (!clear)
                    pixel |= 0xFF000000u;
                else
                    pixel = (pixel & 0xFFFFFF) != 0 ? 0xFF000000u : 0;
            }
        }
    }
    return true;
}

struct DirectoryEntry {
    int width = 0; // 0 in the file stands for 256
    int height = 0;
    // Counts for cursors; in an icon directory these two fields hold other values, and
    // DecodeDirectory then uses the picture's centre.
    uint16_t hotX = 0;
    uint16_t hotY = 0;
    uint32_t bytes = 0;
    // Counted from the start of this directory, which inside an animation is the start of the
    // "icon" chunk's data and not of the file.
    uint32_t offset = 0;
};

// Chooses one picture, decodes it and places the hot spot. Entries whose data is empty or not
// wholly inside the file are passed over, so a damaged entry does not spoil the others. Decoding
// is tried for the chosen entry alone, and when it fails the next best is not tried.
bool DecodeDirectory(const uint8_t* data, size_t size, CursorImage* out, std::string* error)
{
    cByteReader file(data, size);
    const uint16_t reserved = file.U16();
    const uint16_t type = file.U16();
    const size_t count = file.U16();
    if (!file.Ok())
        return Fail(error, "cursor file cut short");
    if (reserved != 0 || (type != 1 && type != 2))
        return Fail(error, "not a cursor or icon file");
    if (count == 0 || count > kMaxDirectoryEntries)
        return Fail(error, "cursor file with no or too many pictures");
    // Once the 16-byte entries are known to fit, the reads in the loop need no checks of their
    // own.
    if (!file.Fits(count, 16))
        return Fail(error, "cursor directory cut short");

    // The picture nearest to the system's cursor size of 32 by 32; of equal
    // ones the larger in bytes, which has the deeper colours.
    DirectoryEntry best;
    const uint8_t* picture = nullptr;
    int bestDistance = 0;
    for (size_t i = 0; i < count; ++i) {
        DirectoryEntry entry;
        const uint8_t width = file.U8();
        const uint8_t height = file.U8();
        file.Skip(2); // colours, reserved
        entry.width = width == 0 ? 256 : width;
        entry.height = height == 0 ? 256 : height;
        entry.hotX = file.U16();
        entry.hotY = file.U16();
        entry.bytes = file.U32();
        entry.offset = file.U32();
        const uint8_t* bytes = entry.bytes == 0 ? nullptr : Span(data, size, entry.offset, entry.bytes);
        if (!bytes)
            continue;
        // Both differences are added: 48 by 48 and 16 by 16 each score 32, and then the entry with
        // more bytes wins. On a full tie the earlier entry stays.
        const int distance = std::abs(entry.width - 32) + std::abs(entry.height - 32);
        if (!picture || distance < bestDistance || (distance == bestDistance && entry.bytes > best.bytes)) {
            best = entry;
            picture = bytes;
            bestDistance = distance;
        }
    }
    if (!picture)
        return Fail(error, "cursor picture outside the file");
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first bytes of the picture decide its kind. The length is tested first because
    // std::equal reads eight bytes.
    const bool png = best.bytes >= 8 && std::equal(kPngSignature, kPngSignature + 8, picture);
    // A PNG has to match the size in its entry, while a bitmap goes by its own header and its
    // entry's size served just for the choice.
    if (!(png ? DecodePng(picture, best.bytes, best.width, best.height, out, error)
              : DecodeIconBitmap(picture, best.bytes, out, error)))
        return false;
    // An icon has no hot spot of its own: it points with its centre.
    const int32_t hotX = type == 2 ? best.hotX : out->width / 2;
    const int32_t hotY = type == 2 ? best.hotY : out->height / 2;
    // Both decoders deliver a width and height of at least 1, so the upper bounds are never below
    // 0, which std::clamp requires.
    out->hotX = std::clamp(hotX, 0, out->width - 1);
    out->hotY = std::clamp(hotY, 0, out->height - 1);
    return true;
}

// Chunks of a RIFF list from `from` on: id, size, data, padded to an even
// size. `visit` gets the id, the data and its size.
template <class Visit>
bool ForEachChunk(const uint8_t* data, size_t size, size_t from, Visit visit, std::string* error)
{
    cByteReader list(data, size);
    // Callers pass 12 to step over "RIFF", the size and "ACON", or 4 to step over the type of a
    // nested list.
    list.Seek(from);
    // Fewer than 8 bytes cannot hold another id and size, so a short tail ends the walk without an
    // error.
    while (list.Left() >= 8) {
        const uint8_t* id = list.Take(4);
        const uint32_t chunkSize = list.U32();
        const uint8_t* chunk = list.Take(chunkSize);
        if (!chunk)
            return Fail(error, "animated cursor chunk cut short");
        // A visitor that returns false has already set the reason, so none is added here.
        if (!visit(id, chunk, chunkSize))
            return false;
        if (chunkSize & 1)
            list.Skip(1); // a missing pad byte ends the list
    }
    return true;
}

// Collects header, rates, sequence and frames in one walk, in whatever order the chunks come, and
// builds the steps afterwards because they depend on all four. The steps go straight into out, so
// after a false return out may hold a part of them.
bool DecodeAnimation(const uint8_t* data, size_t size, CursorAnimation* out, std::string* error)
{
    cByteReader file(data, size);
    file.Skip(4); // "RIFF"
    const uint32_t riffSize = file.U32();
    if (!IsTag(file.Take(4), "ACON"))
        return Fail(error, "not an animated cursor");
    // The RIFF size may promise more than there is; what there is counts.
    const size_t riffEnd = std::min<size_t>(size, 8 + static_cast<size_t>(riffSize));

    bool haveHeader = false;
    uint32_t headerSteps = 0, displayRate = 0, flags = 0;
    std::vector<uint32_t> rates, sequence;
    std::vector<CursorImage> frames;
    // Takes whole 32-bit values and drops a rest of fewer than 4 bytes. Because the list is
    // cleared first, a second chunk of the same kind replaces the first.
    auto readArray = [](const uint8_t* chunk, size_t chunkSize, std::vector<uint32_t>& values) {
        values.clear();
        cByteReader in(chunk, chunkSize);
        while (in.Left() >= 4 && values.size() < kMaxAnimationSteps)
            values.push_back(in.U32());
    };
    const bool walked = ForEachChunk(
        data, riffEnd, 12,
        [&](const uint8_t* id, const uint8_t* chunk, size_t chunkSize) {
            if (IsTag(id, "anih")) {
                cByteReader header(chunk, chunkSize);
                // The header's frame count is passed over; the "icon" chunks that were decoded are
                // counted instead.
                header.Skip(8); // its size, frame count
                const uint32_t steps = header.U32();
                header.Skip(16); // width, height, depth, planes
                const uint32_t rate = header.U32();
                const uint32_t headerFlags = header.U32();
                if (!header.Ok())
                    return Fail(error, "animated cursor header cut short");
                haveHeader = true;
                headerSteps = steps;
                displayRate = rate;
                flags = headerFlags;
            } else if (IsTag(id, "rate")) {
                readArray(chunk, chunkSize, rates);
            } else if (IsTag(id, "seq ")) {
                readArray(chunk, chunkSize, sequence);
            } else if (IsTag(id, "LIST") && IsTag(Span(chunk, chunkSize, 0, 4), "fram")) {
                // The inner walk's result becomes the visitor's, so one bad frame ends the outer
                // walk as well.
                return ForEachChunk(
                    chunk, chunkSize, 4,
                    [&](const uint8_t* frameId, const uint8_t* frame, size_t frameSize) {
                        // Chunks of another kind are skipped without failing, here as in the outer
                        // walk.
                        if (!IsTag(frameId, "icon"))
                            return true;
                        if (frames.size() >= kMaxAnimationFrames)
                            return Fail(error, "animated cursor with too many frames");
                        CursorImage image;
                        if (!DecodeDirectory(frame, frameSize, &image, error))
                            return false;
                        frames.push_back(std::move(image));
                        return true;
                    },
                    error);
            }
            return true;
        },
        error);
    if (!walked)
        return false;
    if (!haveHeader)
        return Fail(error, "animated cursor without a header");
    if (!(flags & kAniFramesAreIcons))
        return Fail(error, "animated cursor with raw frames");
    if (frames.empty())
        return Fail(error, "animated cursor without frames");

    // Without a step count in the header each frame is shown once.
    size_t steps = headerSteps != 0 ? headerSteps : frames.size();
    steps = std::min(steps, kMaxAnimationSteps);
    out->steps.clear();
    for (size_t i = 0; i < steps; ++i) {
        // The sequence counts when its flag is set. Steps behind the end of a short one cycle
        // through the frames: with 3 frames, step 7 shows 7 % 3 = 1. That remainder is in range by
        // itself, so the test below can fail for sequenced values alone.
        const bool sequenced = (flags & kAniHasSequence) && i < sequence.size();
        const uint32_t frame = sequenced ? sequence[i] : static_cast<uint32_t>(i % frames.size());
        if (frame >= frames.size())
            return Fail(error, "animated cursor step outside its frames");
        // Rates are in sixtieths of a second; 0 would never move on.
        const uint32_t jiffies = std::max<uint32_t>(1, i < rates.size() ? rates[i] : displayRate);
        // Adding 30 rounds to the nearest millisecond: 1 gives 1030 / 60 = 17 and 10 gives 10030 /
        // 60 = 167. The product needs 64 bits, and the largest rates still exceed 32 bits after
        // the division, hence the cap below.
        const uint64_t milliseconds = (static_cast<uint64_t>(jiffies) * 1000 + 30) / 60;
        out->steps.push_back({frame, static_cast<uint32_t>(std::min<uint64_t>(milliseconds, UINT32_MAX))});
    }
    // Moved last, because the loop above still needs the number of frames.
    out->frames = std::move(frames);
    return true;
}

} // namespace

bool DecodeCursorFile(const uint8_t* data, size_t size, CursorAnimation* out, std::string* error)
{
    if (!data || !out)
        return Fail(error, "no cursor data");
    if (IsTag(Span(data, size, 0, 4), "RIFF"))
        return DecodeAnimation(data, size, out, error);
    // Decoded into a local picture first, so a failure leaves out as it was.
    CursorImage image;
    if (!DecodeDirectory(data, size, &image, error))
        return false;
    out->frames.clear();
    out->frames.push_back(std::move(image));
    // A still picture is one step of length 0. Steps of an animation last at least 17 ms, so the
    // two can be told apart.
    out->steps.assign(1, CursorAnimation::Step{0, 0});
    return true;
}
