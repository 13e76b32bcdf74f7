// The demonstration's one fixed dialogue: the values of Ai, Ai', Bi and Bi'
// at a complex z read from `in`, then the s-th zeros of Ai and Ai' and the
// values of the functions there.
#pragma once

#include <cstdio>

// Returns the exit status of a complete run, 0. A root number below 1 ends
// the process inside, with status 255 and the zero function's message on
// standard output, and a floating-point failure ends it with status 3. The
// module's messages go to stdout and stderr, so `out` is stdout in the
// program itself.
int RunDialogue(std::FILE* in, std::FILE* out);
