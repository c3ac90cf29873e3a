#pragma once
// Includes of effect files, resolved among the shader resources by name.

#include <string>

#include "basic/source/name_table.h"
#include "basic/source/win32/memory_stream.h"
#include "platform/d3dx/effect.h"

// Replaces the stream's content with the bytes of the shader resource of
// that name (read straight from its data; it need not be loaded). False
// when the resource manager is gone, no such shader exists or it is empty.
bool ReadShaderSource(cNameId name, cMemoryStream& stream);

// One handler per compilation, on the compiling thread's stack.
class cShaderInclude final : public platform::EffectInclude {
public:
    // Succeeds also for a name that no shader bears: the include is then
    // empty text.
    bool Open(std::string_view fileName, std::string_view* text) override;
    void Close(std::string_view text) override;

private:
    cMemoryStream mStream;
};
