#pragma once
// What this platform offers the engine: fixed answers, asked where other
// platforms of the engine differ.

#include <string>

bool IsCursorOptionAvailable();
bool IsWidescreenOptionAvailable();
bool IsLowQualityOptionAvailable();
bool IsCursorAvailable();

// This platform has no system text input: the edit box takes keys itself.
bool UsesSystemTextInput();
bool CanOpenSystemTextInput();
// Hands a text to the system input; nothing here.
void OpenSystemTextInput(const std::u16string& text);
// The system input's text; always empty here.
std::u16string ReadSystemTextInput();
void CloseSystemTextInput();

// Resource lists of this platform beyond the common ones: none.
void AddPlatformResourceLists();
// Sub-section of the fonts configuration: none here.
std::string GetPlatformVariant();
