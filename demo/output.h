// The console's output: text, ends of line that flush, and a record of the
// first write that failed, so the run can say so before it ends.
#pragma once

#include <cstdio>
#include <string_view>

struct Output {
  std::FILE* file;
  int error = 0;  // errno of the first failed write, 0 while all went well
};

void Write(Output& out, std::string_view text);

// Writes a newline and flushes, so a run that ends abruptly has written all
// its finished lines and nothing of the line it was on.
void EndLine(Output& out);

void Line(Output& out, std::string_view text);

// Flushes what is buffered; true if everything written so far was written.
bool Flushed(Output& out);
