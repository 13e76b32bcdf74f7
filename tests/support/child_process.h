// Running a built program as a user runs it: standard input from a given
// text, standard output and standard error captured, the exit status kept.
// Shared by the program's tests and the dialogue fuzzer.
#pragma once

#include <sys/types.h>

#include <string>

struct ChildRun {
  std::string out;
  std::string err;
  int status;  // the exit status, or -1 if a signal ended the child
};

// Where the child's standard output goes.
enum class ChildOutput {
  kCaptured,  // a file read back into ChildRun::out
  kFullDisk,  // /dev/full: every write fails with ENOSPC
  kClosed,    // no standard output at all
};

// Runs `path` with `input` as its whole standard input, from a file so that
// neither side can block the other. A child still running after ten seconds
// is hung: it is killed and its status is -1.
ChildRun RunChild(const char* path, const std::string& input,
                  ChildOutput output = ChildOutput::kCaptured);

// Starts `path` on a new pseudo-terminal, as a user at a terminal starts it;
// `master` receives the terminal's other end. Returns the child's pid, or -1.
pid_t StartOnTerminal(const char* path, int* master);

// Waits for the child to end, for at most ten seconds; then kills it, so a
// hung program fails a test instead of hanging it. Returns the wait status.
int Reap(pid_t pid);

// Everything from the current offset of `fd` to its end.
std::string ReadAll(int fd);

// The whole content of the file behind `fd`.
std::string ReadFromStart(int fd);
