// The demonstration's one fixed dialogue: the values of Ai, Ai', Bi and Bi'
// at a complex z read from `in`, then the s-th zeros of Ai and Ai' and the
// values of the functions there.
#pragma once

#include <cstdio>

#include "demo/output.h"
#include "demo/run_end.h"

// Runs the dialogue until it is complete or something ends it early: a root
// number below 1, or a fault in an evaluation. Returns how it ended, for
// FinishRun to write its last words. Substitutions of the largest double
// are written to standard error as they happen.
RunEnd RunDialogue(std::FILE* in, Output& out);
