/*
 * Evaluates Ai at a real argument through the library's public header.
 */
#include <airy/airy.h>

double ParentAi(double x) { return airy::airy_ai(x); }
