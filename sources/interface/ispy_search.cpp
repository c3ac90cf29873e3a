/*
 * Holds the one factory pointer through which the interface obtains its search.
 */
#include "sources/interface/ispy_search.h"

namespace {

IspySearchFactory gFactory = nullptr; // main thread

} // namespace

void SetIspySearchFactory(IspySearchFactory factory)
{
    gFactory = factory;
}

IspySearchFactory GetIspySearchFactory()
{
    return gFactory;
}
