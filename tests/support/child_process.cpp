/*
 * Runs a program in a child process and hands back what it wrote and how it ended. RunChild keeps
 * the input and both outputs in memory files, forks, redirects the standard descriptors and execs;
 * the parent waits in Reap and reads the files only afterwards, so nothing needs draining while
 * the child runs. StartOnTerminal just starts the child and leaves the reading and reaping to its
 * caller.
 */
#include "child_process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int MemoryFile(const char* name) {
  const int fd = ::memfd_create(name, 0);
  if (fd < 0) std::abort();
  return fd;
}

}  // namespace

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Parent and child share one file offset, which the child's writes have moved to the end; without
// the seek nothing would be left to read.
std::string ReadFromStart(int fd) {
  ::lseek(fd, 0, SEEK_SET);
  return ReadAll(fd);
}

pid_t StartOnTerminal(const char* path, int* master) {
  const pid_t pid = ::forkpty(master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    ::execl(path, path, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

int Reap(pid_t pid) {
  int status = 0;
  // 1000 polls, 10 ms apart, make about ten seconds; with WNOHANG, waitpid gives 0 while the child
  // still runs.
  for (int tries = 0; tries < 1000; ++tries) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return status;
}

ChildRun RunChild(const char* path, const std::string& input,
                  ChildOutput output) {
  const int in_fd = MemoryFile("stdin");
  const int out_fd = MemoryFile("stdout");
  const int err_fd = MemoryFile("stderr");
  if (::write(in_fd, input.data(), input.size()) !=
      static_cast<ssize_t>(input.size())) {
    std::abort();
  }
  ::lseek(in_fd, 0, SEEK_SET);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in_fd, STDIN_FILENO);
    ::dup2(err_fd, STDERR_FILENO);
    switch (output) {
      case ChildOutput::kCaptured:
        ::dup2(out_fd, STDOUT_FILENO);
        break;
      case ChildOutput::kFullDisk: {
        const int full = ::open("/dev/full", O_WRONLY);
        if (full < 0) ::_exit(126);
        ::dup2(full, STDOUT_FILENO);
        break;
      }
      case ChildOutput::kClosed:
        ::close(STDOUT_FILENO);
        break;
    }
    ::execl(path, path, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const int status = Reap(pid);
  ChildRun run;
  run.out = ReadFromStart(out_fd);
  run.err = ReadFromStart(err_fd);
  // WEXITSTATUS means something only after a normal exit; a child killed in Reap gets -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ::close(in_fd);
  ::close(out_fd);
  ::close(err_fd);
  return run;
}
