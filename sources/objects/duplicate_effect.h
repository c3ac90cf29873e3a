#pragma once
// The one place the game starts a running copy of an effect template.

#include <string>

class IEmitterGroup;

// The new copy's handle, or null when no template bears the name.
IEmitterGroup* DuplicateEffect(const std::string& name);
