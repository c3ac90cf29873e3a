#pragma once
// A compiled effect with the handles of its standard parameters looked up
// once. An effect file that does not compile leaves a shader without an
// effect: every handle is then none and drawing must test for it.

#include <memory>

#include "graphics/source/directx/device_resource.h"
#include "platform/d3dx/effect.h"

class cMemoryStream;

// One parameter of one effect; handle null when the effect lacks it.
struct cShaderParameter {
    platform::Effect* effect = nullptr;
    platform::EffectHandle handle = nullptr;

    bool IsValid() const { return effect && handle; }
};

// A member of the device-resource list for its whole life, so the effect
// follows device loss and reset.
class cDirectGraphicsShader : public cDeviceResource {
public:
    enum Parameter : int {
        kTexOffset0,
        kTexOffset1,
        kTexOffset2,
        kTexOffset3,
        kMatrixWorld,
        kMatrixView,
        kMatrixProj,
        kMatrixWorldViewProj,
        kMatrixViewProj,
        kColor,
        kLightCount,
        kLightPos,
        kLightAmbient,
        kLightDiffuse,
        kLightSpecular,
        kParameterCount
    };
    // The effect-file names of the standard parameters, in Parameter order.
    static const char* const kParameterNames[kParameterCount];

    cDirectGraphicsShader();
    // Compiles the stream's bytes from their start through the effect
    // compiler in use; includes are read from the shader resources.
    explicit cDirectGraphicsShader(const cMemoryStream& source);
    ~cDirectGraphicsShader() override;
    cDirectGraphicsShader(const cDirectGraphicsShader&) = delete;
    cDirectGraphicsShader& operator=(const cDirectGraphicsShader&) = delete;

    void OnLostDevice() override;
    void OnResetDevice() override;

    void BindStandardParameters();

    platform::Effect* GetEffect() const { return mEffect.get(); }
    const cShaderParameter& GetStandardParameter(Parameter which) const { return mParameters[which]; }
    // The effect's handle for any parameter name; none without an effect.
    cShaderParameter GetParameter(const char* name) const;

private:
    std::unique_ptr<platform::Effect> mEffect;
    cShaderParameter mParameters[kParameterCount];
};
