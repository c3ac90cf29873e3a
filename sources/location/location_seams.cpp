#include "sources/location/location_seams.h"

cLocationSeams& LocationSeams()
{
    // Never destroyed: locations still in the scene tree when the process's
    // statics go call their hooks from their destructors.
    static cLocationSeams* seams = new cLocationSeams();
    return *seams;
}
