#pragma once

#include <cstddef>
#include <string_view>

// How long texts go into a document: in pieces, each in a script call of its own, so that the
// engine lays out and draws what it has between them. The first piece is small, for a first screen
// at once; pieces then grow, since each costs the engine a layout pass of its own.
inline constexpr size_t kFirstPieceBytes = 64 * 1024;
inline constexpr size_t kLargestPieceBytes = 1024 * 1024;

// The bytes of text the call-th script call of a document may carry, counting from 0.
size_t pieceBudget(unsigned call);

// Where a piece of text that starts at from and may take budget bytes ends: never inside a UTF-8
// character, and never before from + 1 unless the text ends there.
size_t pieceEnd(std::string_view text, size_t from, size_t budget);
