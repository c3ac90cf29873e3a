/*
 * Answers questions about platform features with constants: the cursor and option queries say yes,
 * system text input says no, and the other calls do nothing or return empty text.
 */
#include "basic/source/win32/platform_answers.h"

bool IsCursorOptionAvailable()
{
    return true;
}
bool IsWidescreenOptionAvailable()
{
    return true;
}
bool IsLowQualityOptionAvailable()
{
    return true;
}
bool IsCursorAvailable()
{
    return true;
}

bool UsesSystemTextInput()
{
    return false;
}
bool CanOpenSystemTextInput()
{
    return false;
}
void OpenSystemTextInput(const std::u16string&) {}
std::u16string ReadSystemTextInput()
{
    return {};
}
void CloseSystemTextInput() {}

void AddPlatformResourceLists() {}
std::string GetPlatformVariant()
{
    return {};
}
