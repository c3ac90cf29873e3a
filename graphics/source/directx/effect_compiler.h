#pragma once
// The effect compiler that shaders are built with: the system's own (which
// refuses every source while shaders are off) unless a test set another.

namespace platform {
class EffectCompiler;
}

platform::EffectCompiler& GetEffectCompiler();
// Set it before shaders are loaded; the caller keeps it alive while it is
// set. Null goes back to the system's compiler.
void SetEffectCompiler(platform::EffectCompiler* compiler);
