// Visible length of message text: double-byte characters and picture
// escapes ("#P12." shows one picture) count as one character each.
#pragma once

#include <string>

// 1 when text starts with a lead byte followed by a trail byte.
int IsMbChar(const char* text);
// When text starts with "#P" or "#p": collects the ASCII digits that follow
// into digits, passing over "." and double-byte characters, up to any other
// byte. 1 when at least one digit was collected.
int ParsePictureEscape(const char* text, std::string& digits);
// Visible characters: a double-byte character 1, "\n" 0, a picture escape
// ("#P", its digits and one "." right after them) 1, any other byte 1.
int MbTextLength(const char* text);
