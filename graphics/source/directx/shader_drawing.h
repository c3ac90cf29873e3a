#pragma once
// The drawing operations of a shader: its colour, light and texture
// parameters, and beginning and ending its technique around a draw. Each
// setter does nothing when the effect lacks the parameter; a shader
// without a compiled effect never begins.

#include <cstdint>

#include "basic/source/color.h"
#include "graphics/source/directx/direct_graphics_shader.h"
#include "graphics/source/directx/matrix.h"

class cDirectGraphicsTexture;

void SetShaderColor(const cDirectGraphicsShader& shader, const cColor& color);
// n positions of three floats.
void SetShaderLightPositions(const cDirectGraphicsShader& shader, const float* positions, uint32_t n);
// n four-float colours each.
void SetShaderLightAmbient(const cDirectGraphicsShader& shader, const float* colors, uint32_t n);
void SetShaderLightDiffuse(const cDirectGraphicsShader& shader, const float* colors, uint32_t n);
void SetShaderLightSpecular(const cDirectGraphicsShader& shader, const float* colors, uint32_t n);
void SetShaderLightCount(const cDirectGraphicsShader& shader, int32_t n);
// g_texOffset0-3 by slot: the texture's matrix, or the given one.
void SetShaderTextureMatrix(const cDirectGraphicsShader& shader, uint32_t slot, const cDirectGraphicsTexture& texture);
void SetShaderTextureMatrix(const cDirectGraphicsShader& shader, uint32_t slot, const cMatrix& matrix);
// A matrix array on one parameter.
void SetShaderMatrices(const cShaderParameter& parameter, const cMatrix* matrices, uint32_t n);

// Sets the five matrix parameters from the device's global matrices, then
// begins the current technique and its pass 0. False when the shader has no
// effect or either step fails (a failed pass ends the technique again).
bool BeginShader(const cDirectGraphicsShader& shader);
void EndShader(const cDirectGraphicsShader& shader);
