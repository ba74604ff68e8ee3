/*
 * Narrows the view from both ends, then copies what is left without tabs and line ends. Spaces
 * inside stay.
 */
#include "linkAddress.h"

namespace {

// Unsigned, or UTF-8 bytes from 0x80 could be negative and pass as spaces.
bool isControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool isTabOrNewline(char c) { return c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string linkAddressOf(std::string_view written) {
  while (!written.empty() && isControlOrSpace(written.front())) written.remove_prefix(1);
  while (!written.empty() && isControlOrSpace(written.back())) written.remove_suffix(1);
  std::string address;
  address.reserve(written.size());
  for (const char c : written) {
    if (!isTabOrNewline(c)) address.push_back(c);
  }
  return address;
}
