/*
 * Replaces an emitter's form points, without which it has no births, either from an array of
 * vectors or from the pixels of an image that lie in a colour range. Points get w = 1 and
 * directions w = 0, so a matrix that moves the points would only turn or scale the directions.
 */
#include "flume/source/emitter.h"

namespace flume {

// A negative count or null points act as a count of zero, which empties the list. Directions are
// replaced only when given; with null the earlier ones stay.
void SetFormPoints(EmitterRecord& e, int count, const D3DXVECTOR3* points, float scale, const D3DXVECTOR3* directions)
{
    if (count < 0 || !points)
        count = 0;
    e.formPoints.clear();
    for (int i = 0; i < count; ++i)
        e.formPoints.push_back(D3DXVECTOR4(points[i].x * scale, points[i].y * scale, points[i].z * scale, 1.0f));
    if (directions) {
        e.formDirections.clear();
        for (int i = 0; i < count; ++i)
            e.formDirections.push_back(
                D3DXVECTOR4(directions[i].x * scale, directions[i].y * scale, directions[i].z * scale, 0.0f));
    }
}

} // namespace flume

using namespace flume;

void IEmitter::SetFormPointsArray(int count, const D3DXVECTOR3* points, float scale, const D3DXVECTOR3* directions)
{
    SetFormPoints(*mRecord, count, points, scale, directions);
}

void IEmitter::SetFormImage(const D3DXMATRIX* matrix, int width, int height, int bytesPerPixel, unsigned int lowColor,
                            unsigned int highColor, const void* pixels)
{
    // A pixel is compared byte by byte with the four bytes of the colours;
    // more than four bytes per pixel have nothing to compare with.
    if (bytesPerPixel > 4)
        return;
    EmitterRecord& e = *mRecord;
    // Cleared before the checks below, so a null or empty image leaves the emitter without form
    // points.
    e.formPoints.clear();
    if (!pixels || width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* px =
                bytes + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel);
            int counted = 0;
            for (int i = 0; i < bytesPerPixel; ++i) {
                // Byte 0 of the pixel is held against the top byte of each colour: shift runs 24,
                // 16, 8, 0.
                const unsigned shift = 8u * static_cast<unsigned>(3 - i);
                const uint8_t low = static_cast<uint8_t>(lowColor >> shift);
                const uint8_t high = static_cast<uint8_t>(highColor >> shift);
                if (px[i] >= low && px[i] <= high)
                    ++counted;
            }
            // Both axes are divided by width, which keeps the picture's proportions on the XZ
            // plane. In a 4 by 2 image, x = 0 gives -0.5 and y = 0 gives -0.25.
            if (counted == 4)
                e.formPoints.push_back(D3DXVECTOR4(static_cast<float>(x - width / 2) / static_cast<float>(width), 0.0f,
                                                   static_cast<float>(y - height / 2) / static_cast<float>(width),
                                                   1.0f));
        }
    }
    // Works in place, with input and output being the same array.
    if (matrix && !e.formPoints.empty())
        D3DXVec4TransformArray(e.formPoints.data(), sizeof(D3DXVECTOR4), e.formPoints.data(), sizeof(D3DXVECTOR4),
                               matrix, static_cast<unsigned>(e.formPoints.size()));
}
