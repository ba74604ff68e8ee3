/*
 * Turns the bytes of a page file into UTF-8, choosing the conversion by the locale's character
 * set. When that set is UTF-8 or ASCII, the whole text is validated first and falls back to
 * Windows-1252 if it fails; for other sets GLib converts it. Validation skips ASCII runs with the
 * word-wise scan and checks the remaining characters byte by byte. A caller that reads in pieces
 * can hold back a split last character before validating.
 */
#include "decodeText.h"

#include <glib.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value,
// as Windows' own conversion does, so no byte is lost.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// GLib writes at most 6 bytes and no terminating NUL, so the returned length decides what is
// appended.
void appendUtf8(std::string& out, char32_t c) {
  char buffer[6];
  out.append(buffer, g_unichar_to_utf8(c, buffer));
}

// ANSI_X3.4-1968 is the name glibc gives the plain C locale's set. ASCII is a subset of UTF-8, so
// these names count as UTF-8.
bool isUnicodeLocale(const char* charset, bool utf8) {
  return utf8 || g_ascii_strcasecmp(charset, "ANSI_X3.4-1968") == 0 ||
         g_ascii_strcasecmp(charset, "ASCII") == 0 || g_ascii_strcasecmp(charset, "US-ASCII") == 0;
}

}  // namespace

size_t asciiPrefixLength(std::string_view bytes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const auto* p = begin;
  // Course text is mostly ASCII, NUL bytes included: 32 bytes at a time while no byte has its
  // high bit, then eight.
  for (; end - p >= 32; p += 32) {
    std::uint64_t words[4];
    // Copying avoids a misaligned read, since the text may start at any address.
    std::memcpy(words, p, 32);
    if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0) break;
  }
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t high = word & 0x8080808080808080ULL;
    if (high == 0) continue;
    // Straight to the first byte with its high bit (the lowest in memory on little-endian).
    if constexpr (std::endian::native == std::endian::little) {
      // The marker bit is bit 7 of its byte: if the third byte is the first high one, 23 zero bits
      // precede it and 23 / 8 gives offset 2.
      return static_cast<size_t>(p - begin) + std::countr_zero(high) / 8;
    }
    break;
  }
  while (p < end && *p < 0x80) ++p;
  return static_cast<size_t>(p - begin);
}

size_t withoutCutCharacter(std::string_view bytes) {
  size_t start = bytes.size();
  while (start > 0 && bytes.size() - start < 4 && isUtf8Continuation(bytes[start - 1])) {
    --start;
  }
  // Empty input or nothing but continuation bytes has no lead to measure, so it is returned whole
  // for validation to judge.
  if (start == 0) return bytes.size();
  const auto lead = static_cast<unsigned char>(bytes[start - 1]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // For 61 E2 82 the lead E2 needs 3 bytes but only 2 are there, so the result is 1. With AC
  // added, all 4 bytes are kept.
  return bytes.size() - (start - 1) < length ? start - 1 : bytes.size();
}

size_t validUtf8Length(std::string_view bytes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* p = begin;
  const auto* const end = p + bytes.size();
  // p moves only over whole characters, so the length returned ends on a character boundary.
  const auto invalid = [&] { return static_cast<size_t>(p - begin); };
  while (p < end) {
    if (*p < 0x80) {
      p += asciiPrefixLength({reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)});
      continue;
    }
    // RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF.
    const unsigned char lead = *p;
    int continuation;
    // These bounds narrow the second byte only. For example, ED A0 80 would be the surrogate
    // U+D800, and is refused because A0 is above 9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return invalid();
    }
    // Must come before the reads of p[1] and beyond. A character cut off by the end counts as
    // invalid.
    if (end - p <= continuation) return invalid();
    if (p[1] < low || p[1] > high) return invalid();
    for (int i = 2; i <= continuation; ++i) {
      if ((p[i] & 0xC0) != 0x80) return invalid();
    }
    p += continuation + 1;
  }
  return bytes.size();
}

bool isValidUtf8(std::string_view bytes) { return validUtf8Length(bytes) == bytes.size(); }

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      out.push_back(byte);
    } else if (c < 0xA0) {
      appendUtf8(out, kWindows1252High[c - 0x80]);
    } else {
      // From A0 up, Windows-1252 values equal their Unicode code points: E9 is U+00E9 and becomes
      // C3 A9.
      appendUtf8(out, c);
    }
  }
  return out;
}

bool pageFilesMayBeUtf8() {
  const char* charset = nullptr;
  const bool utf8 = g_get_charset(&charset);
  return isUnicodeLocale(charset, utf8);
}

std::string decodePageText(std::string bytes) {
  const char* charset = nullptr;
  g_get_charset(&charset);
  if (pageFilesMayBeUtf8()) {
    // One invalid byte anywhere makes the whole text Windows-1252, so the two encodings are never
    // mixed within it.
    return isValidUtf8(bytes) ? std::move(bytes) : windows1252ToUtf8(bytes);
  }
  gsize written = 0;
  GError* error = nullptr;
  gchar* converted =
      g_convert(bytes.data(), bytes.size(), "UTF-8", charset, nullptr, &written, &error);
  if (!converted) {
    const std::string message = std::string("Not text in ") + charset;
    g_error_free(error);
    throw std::runtime_error(message);
  }
  // The explicit length keeps any NUL bytes inside the text.
  std::string out(converted, written);
  g_free(converted);
  return out;
}
