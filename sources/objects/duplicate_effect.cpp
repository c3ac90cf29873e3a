/*
 * Wraps the Flume call that copies an emitter group by name.
 */
#include "sources/objects/duplicate_effect.h"

#include "flume.h"

IEmitterGroup* DuplicateEffect(const std::string& name)
{
    return Flume_DuplicateEmitterGroup(name.c_str());
}
