/*
 * Decodes the string one sequence at a time and accepts it only if each sequence is complete, in
 * its shortest form and a Unicode scalar value.
 */
#pragma once

#include <cstddef>
#include <string_view>

// Written apart from the code under test, after RFC 3629; NUL bytes pass.
inline bool wellFormedUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t length = 1;
    char32_t c = lead;
    char32_t least = 0;
    if (lead >= 0xF0 && lead <= 0xF7) {
      length = 4;
      c = lead & 0x07;
      least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
      least = 0x800;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
      least = 0x80;
    } else if (lead >= 0x80) {
      return false;
    }
    if (s.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto trail = static_cast<unsigned char>(s[i + k]);
      if ((trail & 0xC0) != 0x80) return false;
      c = (c << 6) | (trail & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the least of 0x80, so this overlong form fails; F4 90 80
    // 80 gives 0x110000 and fails the upper bound.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}
