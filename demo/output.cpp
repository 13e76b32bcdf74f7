#include "demo/output.h"

#include <cerrno>

namespace {

// errno is read at once, before anything else can change it; a stream that
// failed without saying why counts as an input/output error.
void Note(Output& out, bool failed) {
  if (!failed || out.error != 0) return;
  out.error = errno != 0 ? errno : EIO;
}

}  // namespace

void Write(Output& out, std::string_view text) {
  errno = 0;
  const std::size_t written =
      std::fwrite(text.data(), 1, text.size(), out.file);
  Note(out, written != text.size());
}

void EndLine(Output& out) {
  errno = 0;
  Note(out, std::fputc('\n', out.file) == EOF);
  errno = 0;
  Note(out, std::fflush(out.file) != 0);
}

void Line(Output& out, std::string_view text) {
  Write(out, text);
  EndLine(out);
}

bool Flushed(Output& out) {
  errno = 0;
  Note(out, std::fflush(out.file) != 0 || std::ferror(out.file) != 0);
  return out.error == 0;
}
