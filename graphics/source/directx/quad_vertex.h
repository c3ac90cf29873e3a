#pragma once
// The engine's two fixed vertex layouts.

#include <cstdint>

#include "platform/gpu/vertex_format.h"

// Position and one texture coordinate.
struct cQuadVertex {
    static constexpr uint32_t kFVF = platform::kFvfXyz | platform::kFvfTex1; // 0x102
    float x, y, z;
    float u, v;
};

// Position, ARGB colour and one texture coordinate.
struct cColorVertex {
    static constexpr uint32_t kFVF = platform::kFvfXyz | platform::kFvfDiffuse | platform::kFvfTex1; // 0x142
    float x, y, z;
    uint32_t color;
    float u, v;
};

static_assert(sizeof(cQuadVertex) == 20 && cQuadVertex::kFVF == 0x102);
static_assert(sizeof(cColorVertex) == 24 && cColorVertex::kFVF == 0x142);
