/*
 * Writes colours, lights and matrices into the parameters of an effect and brackets a draw with
 * its technique. The setters fetch a standard parameter from the shader and check that it is valid
 * before touching the effect, so an effect may lack some of them. A draw starts with BeginShader,
 * and EndShader belongs only after a BeginShader that returned true.
 */
#include "graphics/source/directx/shader_drawing.h"

#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/direct_graphics_texture.h"

using platform::Succeeded;

namespace {

const cShaderParameter& Standard(const cDirectGraphicsShader& shader, cDirectGraphicsShader::Parameter which)
{
    return shader.GetStandardParameter(which);
}

void SetFloats(const cShaderParameter& p, const float* values, uint32_t count)
{
    if (p.IsValid() && values)
        p.effect->SetFloatArray(p.handle, values, count);
}

void SetMatrix(const cShaderParameter& p, const cMatrix& m)
{
    if (p.IsValid())
        p.effect->SetMatrix(p.handle, m);
}

} // namespace

void SetShaderColor(const cDirectGraphicsShader& shader, const cColor& color)
{
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    SetFloats(Standard(shader, cDirectGraphicsShader::kColor), rgba, 4);
}

void SetShaderLightPositions(const cDirectGraphicsShader& shader, const float* positions, uint32_t n)
{
    // The count passed on is in floats, not lights: two positions make 6 values, while two colours
    // in the setters below make 8.
    SetFloats(Standard(shader, cDirectGraphicsShader::kLightPos), positions, n * 3);
}

void SetShaderLightAmbient(const cDirectGraphicsShader& shader, const float* colors, uint32_t n)
{
    SetFloats(Standard(shader, cDirectGraphicsShader::kLightAmbient), colors, n * 4);
}

void SetShaderLightDiffuse(const cDirectGraphicsShader& shader, const float* colors, uint32_t n)
{
    SetFloats(Standard(shader, cDirectGraphicsShader::kLightDiffuse), colors, n * 4);
}

void SetShaderLightSpecular(const cDirectGraphicsShader& shader, const float* colors, uint32_t n)
{
    SetFloats(Standard(shader, cDirectGraphicsShader::kLightSpecular), colors, n * 4);
}

void SetShaderLightCount(const cDirectGraphicsShader& shader, int32_t n)
{
    const cShaderParameter& p = Standard(shader, cDirectGraphicsShader::kLightCount);
    if (p.IsValid())
        p.effect->SetInt(p.handle, n);
}

void SetShaderTextureMatrix(const cDirectGraphicsShader& shader, uint32_t slot, const cDirectGraphicsTexture& texture)
{
    SetShaderTextureMatrix(shader, slot, texture.GetMatrix());
}

void SetShaderTextureMatrix(const cDirectGraphicsShader& shader, uint32_t slot, const cMatrix& matrix)
{
    // Slots from 4 up are ignored. The others are added to kTexOffset0, so slot 2 picks the
    // parameter two after it; the four texture offsets must stay consecutive in the enumeration.
    if (slot < 4)
        SetMatrix(Standard(shader, cDirectGraphicsShader::Parameter(cDirectGraphicsShader::kTexOffset0 + slot)),
                  matrix);
}

void SetShaderMatrices(const cShaderParameter& parameter, const cMatrix* matrices, uint32_t n)
{
    if (!parameter.IsValid() || !matrices || n == 0)
        return;
    // The vector converts each cMatrix to a platform::Matrix and gives the effect one contiguous
    // array, which lives until this function returns.
    std::vector<platform::Matrix> values(matrices, matrices + n);
    parameter.effect->SetMatrixArray(parameter.handle, values.data(), n);
}

bool BeginShader(const cDirectGraphicsShader& shader)
{
    platform::Effect* effect = shader.GetEffect();
    if (!effect)
        return false;
    const cGraphicsGlobals& g = cDirectGraphics::Globals();
    // The matrices go in before the pass begins, so the effect already holds this draw's values
    // when pass 0 starts.
    SetMatrix(Standard(shader, cDirectGraphicsShader::kMatrixWorld), g.world);
    SetMatrix(Standard(shader, cDirectGraphicsShader::kMatrixView), g.view);
    SetMatrix(Standard(shader, cDirectGraphicsShader::kMatrixProj), g.projection);
    SetMatrix(Standard(shader, cDirectGraphicsShader::kMatrixWorldViewProj), g.worldViewProjection);
    SetMatrix(Standard(shader, cDirectGraphicsShader::kMatrixViewProj), g.viewProjection);
    uint32_t passes = 0;
    if (!Succeeded(effect->Begin(&passes)))
        return false;
    // Begin has succeeded by this point, so it must be paired with End here; after false the
    // caller has nothing left to end.
    if (!Succeeded(effect->BeginPass(0))) {
        effect->End();
        return false;
    }
    return true;
}

void EndShader(const cDirectGraphicsShader& shader)
{
    if (platform::Effect* effect = shader.GetEffect()) {
        // The reverse of the order in BeginShader: the pass lies inside the technique and ends
        // first.
        effect->EndPass();
        effect->End();
    }
}
