/*
 * Asks for the colour tables first, even without a resource manager, then registers the "ogv"
 * creator and file extension with the manager.
 */
#include "video/source/movie_module.h"

#include "resource_man/source/resource_manager.h"
#include "video/source/movie_resource.h"
#include "video/source/movie_tables.h"

void InitMovieModule()
{
    GetMovieColorTables();
    cResourceManager* manager = cResourceManager::Acquire();
    if (!manager)
        return;
    manager->RegisterCreator(GetOgvTypeKey(), CreateOgvResource);
    manager->RegisterExtension("ogv", GetOgvTypeKey());
}
