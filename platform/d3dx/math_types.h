#pragma once

// Plain maths value types in the memory layout the engine stores and uploads:
// row-major 4x4 matrices used with row vectors (v' = v * M), translation in
// row 3, left-handed.

namespace platform {

struct Vector2 {
    float x = 0, y = 0;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// x, y, z vector part, w scalar part.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
};

struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    float* data() { return &m[0][0]; }
    const float* data() const { return &m[0][0]; }
    float& operator()(int row, int col) { return m[row][col]; }
    float operator()(int row, int col) const { return m[row][col]; }
    bool operator==(const Matrix&) const = default;
};

static_assert(sizeof(Matrix) == 64);
static_assert(sizeof(Vector3) == 12);
static_assert(sizeof(Vector4) == 16);

} // namespace platform
