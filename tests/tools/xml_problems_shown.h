#pragma once
// A check's findings as the tests compare them: "LINE: WHAT\n" each, WHAT
// up to its first ':' so that a test holds the finding, not its reason.

#include <string>
#include <vector>

#include "tools/cftool/xml_elements.h"

inline std::string ShownProblems(const std::vector<cftool::cXmlProblem>& problems)
{
    std::string text;
    for (const cftool::cXmlProblem& problem : problems)
        text += std::to_string(problem.line) + ": " + problem.what.substr(0, problem.what.find(':')) + "\n";
    return text;
}
