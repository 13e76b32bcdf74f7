#include <unistd.h>

#include <cstdio>

#include "demo/dialogue.h"
#include "demo/run_end.h"

int main() {
  // On a terminal every write shows at once; elsewhere output is flushed at
  // each end of line and before each read.
  if (::isatty(STDOUT_FILENO) != 0) std::setvbuf(stdout, nullptr, _IONBF, 0);
  Output out{stdout};
  const RunEnd end = RunDialogue(stdin, out);
  return FinishRun(end, out);
}
