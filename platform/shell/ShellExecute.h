#pragma once
// Opening and printing a file with the program the desktop associates with it: the
// programs are started with an argument vector, never through a shell, so a file name
// is only ever a file name.
#include <string>

namespace tkr::Shell {

// "open": xdg-open <path>. "print": lp <path>. False when the program cannot be
// started or ends with a failure soon after it started; a program that keeps running
// (the viewer itself) counts as started.
bool Open(const std::string& path);
bool Print(const std::string& path);

// Starts a program with its arguments and waits up to `wachtMs` milliseconds for it to
// end; it is reaped later when it runs longer.
bool Start(const std::string& program, const std::string& argument, int wachtMs);

} // namespace tkr::Shell
