#pragma once

// What the program and its library in the web process tell each other about a page written
// ahead: the first call of a page's document operations, sent as the navigation to it is let
// through, so that the web process runs it as the page's empty document loads instead of waiting
// for the program's call after the load.

// To the web process: (address, call id, arguments as for kRunOps, named a0, a1, ...). Only the
// latest is kept.
inline constexpr char kWriteAhead[] = "vastrel.write-ahead";
// To the web process: (call id). Not to be run, if it has not run yet.
inline constexpr char kDropAhead[] = "vastrel.drop-ahead";
// From the web process: (call id). The main frame's empty document of that address has loaded
// and the call will run next, unless dropped. Sent before the load's end is.
inline constexpr char kAheadTaken[] = "vastrel.ahead-taken";
// From the web process: (call id, whether it ran without an exception, the exception).
inline constexpr char kAheadWritten[] = "vastrel.ahead-written";

// The library's file name in its folder.
inline constexpr char kPageWriterLibrary[] = "libvastrel-page-writer.so";
