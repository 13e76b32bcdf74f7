// Reading back what a child process wrote to a pipe or a file.
#pragma once

#include <unistd.h>

#include <string>

// Everything from the current offset of `fd` to its end.
inline std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// The whole content of the file behind `fd`.
inline std::string ReadFromStart(int fd) {
  ::lseek(fd, 0, SEEK_SET);
  return ReadAll(fd);
}
