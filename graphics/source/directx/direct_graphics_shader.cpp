/*
 * Turns effect source into an effect and a table of parameter handles, and forwards device loss
 * and reset to that effect. The compiling constructor fills the effect first, since the handle
 * lookup reads it, and joins the device-resource list last. Without an effect, the forwarding does
 * nothing and lookups return empty parameters.
 */
#include "graphics/source/directx/direct_graphics_shader.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/effect_compiler.h"
#include "graphics/source/directx/shader_include.h"

// Must stay in step with the Parameter enum, because the position is the link: kColor is 9, so
// "g_color" has to be the tenth name.
const char* const cDirectGraphicsShader::kParameterNames[kParameterCount] = {
    "g_texOffset0", "g_texOffset1", "g_texOffset2",          "g_texOffset3",     "g_matrixWorld",
    "g_matrixView", "g_matrixProj", "g_matrixWorldViewProj", "g_matrixViewProj", "g_color",
    "g_lightCount", "g_lightPos",   "g_lightAmbient",        "g_lightDiffuse",   "g_lightSpecular",
};

cDirectGraphicsShader::cDirectGraphicsShader()
{
    cDeviceResourceList::Get().Add(this);
}

cDirectGraphicsShader::cDirectGraphicsShader(const cMemoryStream& source)
{
    cShaderInclude include;
    std::string errors;
    mEffect = GetEffectCompiler().Compile(cDirectGraphics::GetDevice(), source.GetData(), source.GetSize(), &include,
                                          &errors);
    // The compiler's text is data, never a format.
    if (!errors.empty())
        CF_LOG_INFO("%s", errors.c_str());
    BindStandardParameters();
    cDeviceResourceList::Get().Add(this);
}

cDirectGraphicsShader::~cDirectGraphicsShader()
{
    cDeviceResourceList::Get().Remove(this);
}

void cDirectGraphicsShader::OnLostDevice()
{
    if (mEffect)
        mEffect->OnLostDevice();
}

void cDirectGraphicsShader::OnResetDevice()
{
    if (mEffect)
        mEffect->OnResetDevice();
}

void cDirectGraphicsShader::BindStandardParameters()
{
    for (int i = 0; i < kParameterCount; ++i)
        mParameters[i] = GetParameter(kParameterNames[i]);
}

cShaderParameter cDirectGraphicsShader::GetParameter(const char* name) const
{
    cShaderParameter p;
    if (mEffect) {
        // The pointer is borrowed, so the result must not outlive this shader. It is set even when
        // the name is unknown, so callers need IsValid() rather than a test of effect alone.
        p.effect = mEffect.get();
        p.handle = mEffect->GetParameterByName(name);
    }
    return p;
}
