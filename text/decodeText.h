#pragma once

#include <string>
#include <string_view>

// Page files carry no encoding mark: they are 8-bit text in the locale's character set. Where that
// set is UTF-8 or plain ASCII, valid UTF-8 is taken as is and anything else as Windows-1252, the
// code page such page sets were written in. Returns UTF-8; throws std::runtime_error when the bytes
// are not text of the locale's set.
std::string decodePageText(std::string bytes);

bool isValidUtf8(std::string_view bytes);
// How many bytes from the start are valid UTF-8: all of them, or up to the first that is not.
size_t validUtf8Length(std::string_view bytes);
// A byte that continues a UTF-8 character rather than starting one.
inline bool isUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
// How many bytes from the start are ASCII: text that reads the same in UTF-8 and Windows-1252.
size_t asciiPrefixLength(std::string_view bytes);
// The bytes up to a last character the end cuts short, if it does.
size_t withoutCutCharacter(std::string_view bytes);
// Whether text of the locale's character set is taken as UTF-8 when valid, else Windows-1252.
bool pageFilesMayBeUtf8();
std::string windows1252ToUtf8(std::string_view bytes);
