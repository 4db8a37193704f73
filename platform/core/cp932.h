// Shift-JIS (Microsoft code page 932) byte strings and their conversion.
//
// Every narrow string literal in this project is compiled to CP932 bytes
// (-fexec-charset=CP932), so "エラー" in the source already is the text the
// programs store and show. UTF-8 and UTF-32 appear only at the edges: host
// file names, glyphs for FreeType, text typed through the display back end.
#pragma once

#include <string>
#include <string_view>

// True for a CP932 lead byte (81-9F, E0-FC).
int _ismbblead(unsigned int c);
// True for a CP932 trail byte (40-7E, 80-FC).
int _ismbbtrail(unsigned int c);

namespace cp932 {

// CP932 to UTF-8. Bytes that do not convert become U+FFFD; returns false then.
bool ToUtf8(std::string_view sjis, std::string& out);
std::string ToUtf8(std::string_view sjis);

// UTF-8 to CP932. Characters with no CP932 form make the call fail (out is
// left with what converted so far).
bool FromUtf8(std::string_view utf8, std::string& out);
std::string FromUtf8(std::string_view utf8);

// CP932 to UTF-32 code points, for glyph lookup.
bool ToUtf32(std::string_view sjis, std::u32string& out);

// UTF-32 to CP932 (text typed on the host).
bool FromUtf32(std::u32string_view text, std::string& out);

// UTF-8 literal (u8"...") to CP932; converted once and kept.
const std::string& Lit(const char8_t* utf8);

}  // namespace cp932
