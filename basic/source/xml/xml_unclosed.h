#pragma once

#include "basic/source/name_table.h"

#include <cstdint>

// The innermost element the input ended inside: a file cut short, or one
// that lacks end tags. Lines count from 1.
struct cXmlUnclosed {
    cNameId name;
    uint32_t line = 0;    // of its start tag
    uint32_t endLine = 0; // of the input's last byte
    uint32_t depth = 0;   // the elements left open, the top one included
};
