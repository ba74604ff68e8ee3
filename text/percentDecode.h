#pragma once

#include <string>
#include <string_view>

// Decodes every "%" with two hex digits to its byte. A "%" that starts no such escape stays as it
// is, where g_uri_unescape_string would give up on the whole text: page sets have names like
// "100%". The bytes come back as they are, valid UTF-8 or not.
std::string percentDecoded(std::string_view text);
