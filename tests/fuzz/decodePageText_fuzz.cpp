// Page-file decoding and line ends: the text handed to the view is well-formed UTF-8 (NUL bytes
// being text), keeps every ASCII byte in order, and has each line ended by exactly one CR.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../../text/decodeText.h"
#include "../../text/lineEnds.h"
#include "fuzzCheck.h"
#include "wellFormedUtf8.h"

namespace {

size_t codePoints(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string asciiOf(std::string_view s) {
  std::string out;
  std::copy_if(s.begin(), s.end(), std::back_inserter(out),
               [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return out;
}

std::string without(std::string_view s, std::string_view dropped) {
  std::string out;
  std::copy_if(s.begin(), s.end(), std::back_inserter(out),
               [&](char c) { return dropped.find(c) == std::string_view::npos; });
  return out;
}

// The same line ends, worked out another way: every LF or CR LF is one CR, and text that does
// not end in CR by then gets one.
std::string reference(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  if (!out.empty() && out.back() != '\r') out.push_back('\r');
  return out;
}

void checkLineEnds(const std::string& text) {
  std::string out = text;
  endLinesWithCarriageReturns(out);
  check(out.find('\n') == std::string::npos, "no LF is left");
  check(out.empty() == text.empty(), "only empty text gives an empty result");
  check(out.empty() || out.back() == '\r', "the last line ends in CR");
  check(without(out, "\r") == without(text, "\r\n"), "nothing but line ends changes");
  check(out == reference(text), "each line ends in one CR, and a lone CR stays");

  // The same text in two pieces, cut anywhere (inside a CR LF too), ends its lines the same.
  const size_t cuts = text.size() <= 64 ? text.size() : 1;
  for (size_t i = 0; i < cuts; ++i) {
    const size_t cut = cuts == 1 ? text.size() / 2 : i;
    std::string first = text.substr(0, cut);
    std::string second = text.substr(cut);
    CarriageReturnLines lines;
    lines.convert(first);
    lines.convert(second);
    lines.finish(second);
    check(first + second == out, "line ends come out the same in pieces");
  }
}

}  // namespace

// Runs in the C locale, where page files are UTF-8 when valid and Windows-1252 otherwise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const bool utf8 = wellFormedUtf8(bytes);
  check(isValidUtf8(bytes) == utf8, "isValidUtf8 agrees with RFC 3629");

  const std::string text = decodePageText(std::string(bytes));
  check(wellFormedUtf8(text), "decoded text is UTF-8");
  check(asciiOf(text) == asciiOf(bytes), "ASCII bytes pass unchanged");
  if (utf8) {
    check(text == bytes, "UTF-8 is taken as is");
  } else {
    check(codePoints(text) == bytes.size(), "Windows-1252 gives one character a byte");
  }
  checkLineEnds(text);
  return 0;
}
