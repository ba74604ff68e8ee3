#pragma once

#include <string>
#include <string_view>

// Page files carry no encoding mark: they are 8-bit text in the locale's character set. Where that
// set is UTF-8 or plain ASCII, valid UTF-8 is taken as is and anything else as Windows-1252, the
// code page such page sets were written in. Returns UTF-8; throws std::runtime_error when the bytes
// are not text of the locale's set.
std::string decodePageText(std::string bytes);

bool isValidUtf8(std::string_view bytes);
std::string windows1252ToUtf8(std::string_view bytes);
