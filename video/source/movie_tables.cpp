#include "video/source/movie_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Arithmetic shift: rounds toward minus infinity.
int16_t Scaled(int i, int offset, int factor)
{
    return static_cast<int16_t>(((i - offset) * factor) >> 8);
}

cMovieColorTables MakeTables()
{
    cMovieColorTables t;
    for (int i = 0; i < 256; ++i) {
        t.y[i] = Scaled(i, 16, 298);
        t.vToR[i] = Scaled(i, 128, 409);
        t.uToG[i] = Scaled(i, 128, 100);
        t.vToG[i] = Scaled(i, 128, 208);
        t.uToB[i] = Scaled(i, 128, 516);
    }
    for (int i = 0; i < 65536; ++i) {
        const int value = static_cast<int16_t>(static_cast<uint16_t>(i));
        t.clamp[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    }
    return t;
}

} // namespace

const cMovieColorTables& GetMovieColorTables()
{
    static const cMovieColorTables tables = MakeTables();
    return tables;
}

namespace {

#if defined(__SSE2__)
// floor(a * factor / 256) for the tables' factors, eight at a time: a is
// shifted up by kShift so that factor << (8 - kShift) fits a signed 16-bit
// multiplier, and the high half of the product is the table's value.
template <int kFactor, int kShift>
__m128i ScaledBy(__m128i a)
{
    static_assert((kFactor << (8 - kShift)) <= 32767);
    return _mm_mulhi_epi16(_mm_slli_epi16(a, kShift), _mm_set1_epi16(static_cast<int16_t>(kFactor << (8 - kShift))));
}

// Eight texels from eight luma and eight chroma values (16-bit lanes).
void StoreEight(__m128i y, __m128i u, __m128i v, uint8_t* out)
{
    const __m128i luma = ScaledBy<298, 2>(_mm_sub_epi16(y, _mm_set1_epi16(16)));
    const __m128i cu = _mm_sub_epi16(u, _mm_set1_epi16(128));
    const __m128i cv = _mm_sub_epi16(v, _mm_set1_epi16(128));
    const __m128i b = _mm_add_epi16(luma, ScaledBy<516, 3>(cu));
    const __m128i g = _mm_sub_epi16(_mm_sub_epi16(luma, ScaledBy<100, 0>(cu)), ScaledBy<208, 1>(cv));
    const __m128i r = _mm_add_epi16(luma, ScaledBy<409, 2>(cv));
    // Saturating packs clamp to 0..255 as the clamp table does.
    const __m128i b8 = _mm_packus_epi16(b, b);
    const __m128i g8 = _mm_packus_epi16(g, g);
    const __m128i r8 = _mm_packus_epi16(r, r);
    const __m128i bg = _mm_unpacklo_epi8(b8, g8);
    const __m128i ra = _mm_unpacklo_epi8(r8, _mm_set1_epi8(static_cast<char>(255)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(bg, ra));
}

__m128i LoadEight(const uint8_t* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}
#endif

} // namespace

void ConvertRowToBgra(const uint8_t* rowY, const uint8_t* rowU, const uint8_t* rowV, int width, int chromaStep,
                      uint8_t* out)
{
    int x = 0;
#if defined(__SSE2__)
    if (chromaStep == 2) {
        for (; x + 16 <= width; x += 16) {
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowY + x));
            const __m128i u = LoadEight(rowU + x / 2);
            const __m128i v = LoadEight(rowV + x / 2);
            const __m128i zero = _mm_setzero_si128();
            StoreEight(_mm_unpacklo_epi8(y, zero), _mm_unpacklo_epi16(u, u), _mm_unpacklo_epi16(v, v), out + 4 * x);
            StoreEight(_mm_unpackhi_epi8(y, zero), _mm_unpackhi_epi16(u, u), _mm_unpackhi_epi16(v, v),
                       out + 4 * x + 32);
        }
    } else if (chromaStep == 1) {
        for (; x + 8 <= width; x += 8)
            StoreEight(LoadEight(rowY + x), LoadEight(rowU + x), LoadEight(rowV + x), out + 4 * x);
    }
#endif
    const cMovieColorTables& tables = GetMovieColorTables();
    for (; x < width; ++x)
        tables.ToBgra(rowY[x], rowU[x / chromaStep], rowV[x / chromaStep], out + 4 * x);
}
