#include "video/source/movie_tables.h"

namespace {

// Arithmetic shift: rounds toward minus infinity.
int16_t Scaled(int i, int offset, int factor) { return static_cast<int16_t>(((i - offset) * factor) >> 8); }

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
