/*
 * Turns the bytes of a cursor, icon or animated cursor file into frames of 0xAARRGGBB pixels and a
 * list of timed steps. DecodeCursorFile looks at the first four bytes and hands the span to the
 * RIFF walker or to the directory reader. The RIFF walker calls the directory reader again for
 * each frame, since a frame is a complete icon or cursor file. The directory reader picks one
 * picture and decodes it as PNG or as a bitmap. Reads inside Bytes are unchecked, so a Has test
 * comes before them, and a failure travels up as false with one reason in the error string.
 */
#include "platform/cursor/cursor_image.h"

#include <algorithm>
#include <cstdlib>

#include "platform/d3dx/image_file.h"

namespace platform {
namespace {

constexpr size_t kMaxDirectoryEntries = 64;
// More frames than this make the file fail, while steps beyond kMaxAnimationSteps are merely cut
// off.
constexpr size_t kMaxAnimationFrames = 256;
constexpr size_t kMaxAnimationSteps = 4096;
constexpr uint32_t kAniFramesAreIcons = 1; // the frames are icon or cursor files
constexpr uint32_t kAniHasSequence = 2;

// Little-endian reads inside a span, each checked by Has first.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    // Subtracts instead of adding offset and count, so a huge count from the file cannot wrap
    // round. With a size of 100 and an offset of 90, only counts up to 10 pass.
    bool Has(size_t offset, size_t count) const { return offset <= mSize && count <= mSize - offset; }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(mData[at] | mData[at + 1] << 8); }
    uint32_t U32(size_t at) const
    {
        return static_cast<uint32_t>(mData[at]) | static_cast<uint32_t>(mData[at + 1]) << 8 |
               static_cast<uint32_t>(mData[at + 2]) << 16 | static_cast<uint32_t>(mData[at + 3]) << 24;
    }
    // Used for bitmap width and height, which are signed in the file; a negative height has to
    // show up as negative to be refused.
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    // Checks the range itself, so unlike the number reads it may be called at any offset and is
    // simply false past the end.
    bool Tag(size_t at, const char* tag) const
    {
        return Has(at, 4) && mData[at] == tag[0] && mData[at + 1] == tag[1] && mData[at + 2] == tag[2] &&
               mData[at + 3] == tag[3];
    }
    // A part of the span; the caller has checked it with Has.
    Bytes Sub(size_t offset, size_t count) const { return Bytes(mData + offset, count); }
    const uint8_t* Data() const { return mData; }
    size_t Size() const { return mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
};

// The result is false in every case, so a decoder can report and leave in one return statement. A
// null error drops the reason.
bool Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// PNG stores its numbers high byte first, so Bytes::U32 would give them reversed. The caller
// checks the range.
uint32_t BigEndian32(Bytes bytes, size_t at)
{
    const uint8_t* p = bytes.Data() + at;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A PNG picture of the size its directory entry declares, decoded as the
// textures are (which checks its chunks before the decoder sees them).
bool DecodePng(Bytes png, int width, int height, CursorImage* out, std::string* error)
{
    // The 24 bytes are the signature (8), the chunk length (4), the IHDR tag at 12, the width at
    // 16 and the height at 20.
    if (!png.Has(0, 24) || !png.Tag(12, "IHDR"))
        return Fail(error, "unreadable PNG picture");
    // Comparing with the entry before decoding keeps the picture within the 256 by 256 that a
    // directory entry can express, and fixes the size of the pixel copy below.
    if (BigEndian32(png, 16) != uint32_t(width) || BigEndian32(png, 20) != uint32_t(height))
        return Fail(error, "PNG picture of another size than its entry");
    DecodedImage image;
    if (!DecodeImageFile(png.Data(), png.Size(), &image) || image.format != Format::kA8R8G8B8)
        return Fail(error, "unreadable PNG picture");
    const ImageLevel& level = image.levels[0];
    out->width = width;
    out->height = height;
    out->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Level 0 is read as rows of exactly width * 4 bytes, top row first, so one running index
    // serves both sides.
    for (size_t i = 0; i < out->pixels.size(); ++i) {
        const uint8_t* p = level.bytes.data() + i * 4; // B, G, R, A
        out->pixels[i] = Argb(p[3], p[2], p[1], p[0]);
    }
    return true;
}

// A device-independent bitmap as icons hold it: the header, a palette for up
// to 8 bits, the colour rows and then the 1-bit transparency mask, both
// bottom row first, with twice the picture's height in the header.
bool DecodeIconBitmap(Bytes dib, CursorImage* out, std::string* error)
{
    if (!dib.Has(0, 40))
        return Fail(error, "bitmap header cut short");
    const uint32_t headerSize = dib.U32(0);
    // Longer headers are accepted, as the fields used here lie in the first 40 bytes; the size is
    // still needed to find what follows.
    if (headerSize < 40 || !dib.Has(0, headerSize))
        return Fail(error, "bad bitmap header size");
    const int32_t width = dib.I32(4);
    const int32_t doubledHeight = dib.I32(8);
    const uint32_t bits = dib.U16(14);
    const uint32_t compression = dib.U32(16);
    const uint32_t colorsUsed = dib.U32(32);
    // The height covers colour rows and mask rows, hence the doubled limit and the minimum of 2,
    // which leaves at least one row after halving. Negative values, meaning top row first, are
    // refused here.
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

    // With a 40-byte header the three channel masks follow it as 12 extra bytes; a longer header
    // already contains them. The masks are skipped, not read.
    size_t at = headerSize + (masks && headerSize == 40 ? 12 : 0);
    size_t colors = 0;
    if (bits <= 8) {
        const size_t most = size_t(1) << bits;
        // Zero colours used means the full palette, 16 entries at 4 bits for example. A larger
        // count than the depth can index is cut to that maximum.
        colors = colorsUsed == 0 ? most : std::min<size_t>(colorsUsed, most);
    }
    const size_t palette = at;
    if (!dib.Has(palette, colors * 4))
        return Fail(error, "bitmap palette cut short");
    // Rows are padded to whole 32-bit words. Three pixels at 24 bits are 72 bits, so (72 + 31) /
    // 32 * 4 gives 12 bytes for 9 bytes of colour.
    const size_t colorStride = (w * bits + 31) / 32 * 4;
    const size_t colorRows = palette + colors * 4;
    if (!dib.Has(colorRows, colorStride * h))
        return Fail(error, "bitmap rows cut short");
    const size_t maskStride = (w + 31) / 32 * 4;
    const size_t maskRows = colorRows + colorStride * h;
    // A missing mask is tolerated only at 32 bits, where the alpha channel can take its place.
    const bool hasMask = dib.Has(maskRows, maskStride * h);
    if (!hasMask && bits != 32)
        return Fail(error, "bitmap mask cut short");

    out->width = width;
    out->height = static_cast<int32_t>(h);
    out->pixels.assign(w * h, 0);
    // Stays false below 32 bits and for 32-bit pictures whose alpha bytes are all zero; in both
    // cases the mask, if there is one, decides transparency after the loop.
    bool anyAlpha = false;
    for (size_t y = 0; y < h; ++y) {
        // The file's last row is the top of the picture, so row y is counted back from h - 1.
        const size_t row = colorRows + (h - 1 - y) * colorStride;
        for (size_t x = 0; x < w; ++x) {
            uint32_t blue, green, red, alpha = 0xFF;
            if (bits == 32 || bits == 24) {
                const size_t p = row + x * (bits / 8);
                blue = dib.Data()[p];
                green = dib.Data()[p + 1];
                red = dib.Data()[p + 2];
                if (bits == 32) {
                    alpha = dib.Data()[p + 3];
                    anyAlpha = anyAlpha || alpha != 0;
                }
            } else {
                const size_t bit = x * bits;
                const uint32_t byte = dib.Data()[row + bit / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 is shifted by 4
                // and pixel 1 by 0, which yields the high and then the low half of the same byte.
                const uint32_t index = byte >> (8 - bits - bit % 8) & ((1u << bits) - 1);
                // A palette shorter than the depth allows leaves indices without an entry; reading
                // on would take row data for colours.
                if (index >= colors)
                    return Fail(error, "bitmap colour outside its palette");
                const size_t entry = palette + index * 4;
                blue = dib.Data()[entry];
                green = dib.Data()[entry + 1];
                red = dib.Data()[entry + 2];
            }
            out->pixels[y * w + x] = Argb(alpha, red, green, blue);
        }
    }
    // Without alpha the mask decides: a set bit is transparent, unless the
    // colour is not black, which on the system would invert the screen; a
    // solid black stands in for that.
    if (!hasMask && !anyAlpha) {
        for (uint32_t& pixel : out->pixels)
            pixel |= 0xFF000000u;
    } else if (hasMask && !anyAlpha) {
        for (size_t y = 0; y < h; ++y) {
            const size_t row = maskRows + (h - 1 - y) * maskStride;
            for (size_t x = 0; x < w; ++x) {
                // The mask too has its leftmost pixel in the highest bit: pixel 0 is shifted by 7,
                // pixel 7 by 0.
                const bool clear = dib.Data()[row + x / 8] >> (7 - x % 8) & 1;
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

// Reads the 6-byte header and its 16-byte entries, decodes the single best picture and sets the
// hot spot. It serves both whole files and the frames of an animation.
bool DecodeDirectory(Bytes file, CursorImage* out, std::string* error)
{
    if (!file.Has(0, 6))
        return Fail(error, "cursor file cut short");
    const uint16_t type = file.U16(2);
    const size_t count = file.U16(4);
    if (file.U16(0) != 0 || (type != 1 && type != 2))
        return Fail(error, "not a cursor or icon file");
    if (count == 0 || count > kMaxDirectoryEntries)
        return Fail(error, "cursor file with no or too many pictures");
    if (!file.Has(6, count * 16))
        return Fail(error, "cursor directory cut short");

    // The picture nearest to the system's cursor size of 32 by 32; of equal
    // ones the larger in bytes, which has the deeper colours.
    size_t best = count;
    int bestDistance = 0;
    uint32_t bestBytes = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 6 + i * 16;
        const uint32_t bytes = file.U32(entry + 8);
        const uint32_t offset = file.U32(entry + 12);
        // An entry that points outside the file is passed over, and the file fails only when no
        // entry is usable.
        if (bytes == 0 || !file.Has(offset, bytes))
            continue;
        // The size bytes cannot hold 256, which is written as 0.
        const int w = file.Data()[entry] == 0 ? 256 : file.Data()[entry];
        const int h = file.Data()[entry + 1] == 0 ? 256 : file.Data()[entry + 1];
        // Pictures of 16 by 16 and 48 by 48 both lie 32 away, so the byte count decides between
        // them; 32 by 32 beats both with 0.
        const int distance = std::abs(w - 32) + std::abs(h - 32);
        if (best == count || distance < bestDistance || (distance == bestDistance && bytes > bestBytes)) {
            best = i;
            bestDistance = distance;
            bestBytes = bytes;
        }
    }
    if (best == count)
        return Fail(error, "cursor picture outside the file");
    const size_t entry = 6 + best * 16;
    const Bytes picture = file.Sub(file.U32(entry + 12), file.U32(entry + 8));
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The picture's own first bytes decide the decoder, as the directory entry does not name the
    // format.
    const bool png = picture.Has(0, 8) && std::equal(kPngSignature, kPngSignature + 8, picture.Data());
    const int width = file.Data()[entry] == 0 ? 256 : file.Data()[entry];
    const int height = file.Data()[entry + 1] == 0 ? 256 : file.Data()[entry + 1];
    if (!(png ? DecodePng(picture, width, height, out, error) : DecodeIconBitmap(picture, out, error)))
        return false;
    // An icon has no hot spot of its own: it points with its centre.
    const int32_t hotX = type == 2 ? file.U16(entry + 4) : out->width / 2;
    const int32_t hotY = type == 2 ? file.U16(entry + 6) : out->height / 2;
    // The hot spot comes from the file and may lie outside the picture. Both decoders leave a
    // width and height of at least 1, so the upper bound is never below 0.
    out->hotX = std::clamp(hotX, 0, out->width - 1);
    out->hotY = std::clamp(hotY, 0, out->height - 1);
    return true;
}

// Chunks of a RIFF list: id, size, data, padded to an even size.
template <class Visit>
bool ForEachChunk(Bytes list, size_t from, Visit visit, std::string* error)
{
    size_t at = from;
    while (list.Has(at, 8)) {
        const uint32_t size = list.U32(at + 4);
        if (!list.Has(at + 8, size))
            return Fail(error, "animated cursor chunk cut short");
        if (!visit(at, list.Sub(at + 8, size)))
            return false;
        // The pad byte is not part of the size: a chunk of 5 bytes moves on by 8 + 5 + 1 = 14. If
        // the last pad byte is absent, Has fails and the walk ends normally.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return true;
}

bool DecodeAnimation(Bytes file, CursorAnimation* out, std::string* error)
{
    if (!file.Has(0, 12) || !file.Tag(8, "ACON"))
        return Fail(error, "not an animated cursor");
    // The RIFF size may promise more than there is; what there is counts.
    const size_t riffEnd = std::min<size_t>(file.Size(), 8 + static_cast<size_t>(file.U32(4)));
    const Bytes riff = file.Sub(0, riffEnd);

    bool haveHeader = false;
    uint32_t headerSteps = 0, displayRate = 0, flags = 0;
    std::vector<uint32_t> rates, sequence;
    std::vector<CursorImage> frames;
    auto readArray = [](Bytes chunk, std::vector<uint32_t>& values) {
        // A repeated chunk replaces the earlier values instead of adding to them.
        values.clear();
        for (size_t at = 0; chunk.Has(at, 4) && values.size() < kMaxAnimationSteps; at += 4)
            values.push_back(chunk.U32(at));
    };
    // Only collects, because chunks are accepted in any order: a sequence may come before the
    // frames it refers to. What depends on several chunks is checked after the walk. Starts at 12,
    // behind the RIFF tag, the size and the form type.
    const bool walked = ForEachChunk(
        riff, 12,
        [&](size_t at, Bytes chunk) {
            if (riff.Tag(at, "anih")) {
                if (!chunk.Has(0, 36))
                    return Fail(error, "animated cursor header cut short");
                haveHeader = true;
                headerSteps = chunk.U32(8);
                displayRate = chunk.U32(28);
                flags = chunk.U32(32);
            } else if (riff.Tag(at, "rate")) {
                readArray(chunk, rates);
            } else if (riff.Tag(at, "seq ")) {
                readArray(chunk, sequence);
            } else if (riff.Tag(at, "LIST") && chunk.Tag(0, "fram")) {
                // A frame list is itself a run of chunks, starting after the 4-byte list type. A
                // false result from a frame ends both walks.
                return ForEachChunk(
                    chunk, 4,
                    [&](size_t frameAt, Bytes frame) {
                        if (!chunk.Tag(frameAt, "icon"))
                            return true;
                        if (frames.size() >= kMaxAnimationFrames)
                            return Fail(error, "animated cursor with too many frames");
                        CursorImage image;
                        if (!DecodeDirectory(frame, &image, error))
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

    // A header without a step count plays each frame once.
    size_t steps = headerSteps != 0 ? headerSteps : frames.size();
    steps = std::min(steps, kMaxAnimationSteps);
    out->steps.clear();
    for (size_t i = 0; i < steps; ++i) {
        // Steps that the sequence does not cover fall back to file order and wrap round: with 3
        // frames, step 4 shows frame 1.
        const bool sequenced = (flags & kAniHasSequence) && i < sequence.size();
        const uint32_t frame = sequenced ? sequence[i] : static_cast<uint32_t>(i % frames.size());
        if (frame >= frames.size())
            return Fail(error, "animated cursor step outside its frames");
        // Rates are in sixtieths of a second; 0 would never move on.
        const uint32_t jiffies = std::max<uint32_t>(1, i < rates.size() ? rates[i] : displayRate);
        // Rounds to the nearest millisecond: 10 sixtieths give (10000 + 30) / 60 = 167. The
        // product needs 64 bits, and the largest rates exceed 32 bits even after the division,
        // hence the limit below.
        const uint64_t milliseconds = (static_cast<uint64_t>(jiffies) * 1000 + 30) / 60;
        out->steps.push_back({frame, static_cast<uint32_t>(std::min<uint64_t>(milliseconds, UINT32_MAX))});
    }
    // The frames are moved only after the loop, which still needs their count to check each step.
    out->frames = std::move(frames);
    return true;
}

} // namespace

bool DecodeCursorFile(const uint8_t* data, size_t size, CursorAnimation* out, std::string* error)
{
    if (!data || !out)
        return Fail(error, "no cursor data");
    const Bytes file(data, size);
    if (file.Tag(0, "RIFF"))
        return DecodeAnimation(file, out, error);
    // Decoded into a local first, so a still cursor that fails leaves the caller's animation as it
    // was.
    CursorImage image;
    if (!DecodeDirectory(file, &image, error))
        return false;
    out->frames.clear();
    out->frames.push_back(std::move(image));
    // A single step of 0 milliseconds; CursorSystem::Animate leaves cursors with fewer than two
    // steps alone.
    out->steps.assign(1, CursorAnimation::Step{0, 0});
    return true;
}

} // namespace platform
