#include "sources/location/location_seams.h"

cLocationSeams& LocationSeams()
{
    static cLocationSeams seams;
    return seams;
}
