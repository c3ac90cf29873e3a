#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The engine's XML reader ends a comment only at a "--" that stands as a
// token of its own. Written as "<!-- note.-->", the comment runs on to the
// end of the next comment and the elements between are dropped without an
// error, so the tools point such ends out.
namespace cftool {

// The lines (from 1) of the comment ends "-->" whose "--" is glued to the
// text before it.
std::vector<int> FindGluedCommentEnds(const char* data, size_t size);

// The warning for one of them, as "WHERE:LINE: warning: ...".
std::string GluedCommentWarning(const std::string& where, int line);

} // namespace cftool
