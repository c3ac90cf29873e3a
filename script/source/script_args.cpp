/*
 * Logs a text argument found where a number was expected, adding the calling script's place in
 * parentheses when CallerPlace returns one.
 */
#include "script/source/script_args.h"

#include "basic/source/win32/log.h"
#include "script/source/script_server.h"

void cScriptArgs::ReportNotNumber(int index) const
{
    const std::string place = cScriptServer::CallerPlace();
    const std::string asked = place.empty() ? std::string() : " (" + place + ")";
    CF_LOG_ERROR("%s: argument %d is the text \"%s\", not a number: it reads as 0%s\n", FunctionName(), index,
                 GetString(index).c_str(), asked.c_str());
}
