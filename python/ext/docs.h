// The ufuncs' docstrings. NumPy puts the call signature before each. The
// accuracy figures are those of docs/accurate_accuracy.md (written by
// tools/accurate_accuracy.py) and of the module's table in README.md
// (tools/accuracy.py).
#pragma once

namespace airy_python::docs {

// The shared paragraphs are macros that expand to string literals, not constants, because only
// adjacent literals are joined at compile time; a const char* in their place would not compile.
// Line breaks in the docstring come only from the \n marks, wherever the source lines happen to
// split. This one ends in \n\n, so whatever follows starts a new paragraph.
#define AIRY_DOC_DEFINITION                                                \
  "Ai and Bi are the solutions of w'' = z w with Ai(0) = "                 \
  "3^(-2/3)/Gamma(2/3), "                                                  \
  "Ai'(0) = -3^(-1/3)/Gamma(1/3),\nBi(0) = 3^(-1/6)/Gamma(2/3), Bi'(0) = " \
  "3^(1/6)/Gamma(1/3); Ai decays as z -> +inf.\n\n"

// Rounded once means the narrowing to float32 or complex64 happens at the end, after all work in
// double, so no step in between loses digits. Ends in \n\n because the method or scaling paragraph
// follows it.
#define AIRY_DOC_TYPES                                                       \
  "Real arguments give real results, complex ones complex results. float32 " \
  "and complex64\nare computed in double and rounded once to their own "     \
  "type; integers are computed\nand returned as float64.\n\n"

#define AIRY_DOC_METHOD                                                     \
  "Method: the library's accurate family. For |z| <= 10, a Taylor step of " \
  "the Airy\nequation from the nearest of a grid of nodes held in "         \
  "double-double (every 1/8\non the real axis out to |x| = 100); beyond, "  \
  "the expansions in 1/zeta,\nzeta = (2/3) z^(3/2), with zeta in "          \
  "double-double, carried over the plane by the\nconnection formulas. The " \
  "values are the C++ library's to the bit.\n\n"

// An ordinary relative error grows without bound next to a zero, where the two connection-formula
// terms cancel, so the text has to name its measure along with the figures. The figures are copied
// by hand from the accuracy table and must change together with it.
#define AIRY_DOC_ACCURACY                                                   \
  "Accuracy, against mpmath, in the measure of docs/accurate_accuracy.md "  \
  "(the error\nrelative to the size of the two connection-formula terms, "  \
  "which does not vanish\nat the zeros): at most 4.5e-16 for complex "      \
  "arguments and 2.2e-16 for real\nones on its points, out to the largest " \
  "doubles.\n\n"

// Takes the place of AIRY_DOC_ACCURACY in the scaled docstrings; a docstring uses one of the two,
// not both.
#define AIRY_DOC_SCALED_ACCURACY                                        \
  "Accuracy, against mpmath (docs/accurate_accuracy.md), in the same "  \
  "measure with the\nscale factor on both sides: at most 4.5e-16 for "  \
  "complex arguments and 2.2e-16\nfor real ones on its points, out to " \
  "the largest doubles.\n\n"

// Ends in a single \n where the other paragraphs end in two, so it has to be the last piece of a
// docstring; text put after it would run on in the same paragraph. Bi shows the overflow rule:
// Bi(104) is still about 2.095e306, while Bi(105) is past the largest double and becomes +inf with
// the flag.
#define AIRY_DOC_ERRORS                                                    \
  "Floating-point errors are NumPy's (np.errstate): a result beyond the "  \
  "double range\nis +-inf with the overflow flag, a nonzero one below it " \
  "+-0 with the underflow\nflag, a limit that does not exist "             \
  "(Ai'(-inf)) NaN with the invalid flag.\nEvery finite argument has its " \
  "value. NaN gives NaN quietly.\n"

// Why the real loops differ for x < 0: at x = -4 the principal z^(3/2) is -8i, so zeta = -16i/3.
// Then e^zeta Ai(x) is in general complex and has no real result, hence NaN, while Re zeta = 0
// makes the Bi factor e^0 = 1 and leaves Bi and Bi' unscaled.
#define AIRY_DOC_SCALED                                                        \
  "Scaling, zeta = (2/3) z^(3/2) on the principal branch, as SciPy's airye:\n" \
  "e^zeta Ai, e^zeta Ai', e^(-|Re zeta|) Bi, e^(-|Re zeta|) Bi'. For real x "  \
  "< 0 zeta is\nimaginary: the real loops give NaN (with the invalid flag) "   \
  "for the scaled Ai and\nAi', as SciPy does, and the complex loops give "     \
  "e^zeta Ai(x); the scaled Bi and Bi'\nthere are Bi(x) and Bi'(x).\n\n"

// Both arguments must be string literals, since they are joined to the text around them. With name
// "Ai" the Returns section reads "Ai : scalar or ndarray". The dashes under each heading match its
// length, the section form NumPy docstrings use. The definition and types paragraphs are expanded
// where this macro is used, so they must still be defined there.
#define AIRY_DOC_ONE(what, name)                                          \
  what "\n\nParameters\n----------\nz : array_like\n    Real or complex " \
       "argument.\n\nReturns\n-------\n" name                             \
       " : scalar or ndarray\n\n" AIRY_DOC_DEFINITION AIRY_DOC_TYPES

// The order of the pieces is the order the reader sees: summary and sections, method, accuracy,
// then errors, which must close the text. Being a constexpr pointer to one joined literal, it
// costs nothing at start-up and stays valid for the life of the program.
inline constexpr const char* kAi =
    AIRY_DOC_ONE("Ai(z), the Airy function of the first kind.", "Ai")
        AIRY_DOC_METHOD AIRY_DOC_ACCURACY AIRY_DOC_ERRORS;
inline constexpr const char* kAiPrime =
    AIRY_DOC_ONE("Ai'(z), the derivative of the Airy function Ai.", "Aip")
        AIRY_DOC_METHOD AIRY_DOC_ACCURACY AIRY_DOC_ERRORS;
inline constexpr const char* kBi =
    AIRY_DOC_ONE("Bi(z), the Airy function of the second kind.", "Bi")
        AIRY_DOC_METHOD AIRY_DOC_ACCURACY AIRY_DOC_ERRORS;
inline constexpr const char* kBiPrime =
    AIRY_DOC_ONE("Bi'(z), the derivative of the Airy function Bi.", "Bip")
        AIRY_DOC_METHOD AIRY_DOC_ACCURACY AIRY_DOC_ERRORS;

// The four scaled docstrings add the scaling paragraph ahead of the method and switch to the
// scaled accuracy text. The index in airye(z)[0] to airye(z)[3] follows the result order eAi,
// eAip, eBi, eBip, so reordering that tuple would make these summaries wrong.
inline constexpr const char* kAiScaled = AIRY_DOC_ONE(
    "e^zeta Ai(z), the exponentially scaled Ai; airye(z)[0].", "eAi")
    AIRY_DOC_SCALED AIRY_DOC_METHOD AIRY_DOC_SCALED_ACCURACY AIRY_DOC_ERRORS;
inline constexpr const char* kAiPrimeScaled = AIRY_DOC_ONE(
    "e^zeta Ai'(z), the exponentially scaled Ai'; airye(z)[1].", "eAip")
    AIRY_DOC_SCALED AIRY_DOC_METHOD AIRY_DOC_SCALED_ACCURACY AIRY_DOC_ERRORS;
inline constexpr const char* kBiScaled = AIRY_DOC_ONE(
    "e^(-|Re zeta|) Bi(z), the exponentially scaled Bi; airye(z)[2].", "eBi")
    AIRY_DOC_SCALED AIRY_DOC_METHOD AIRY_DOC_SCALED_ACCURACY AIRY_DOC_ERRORS;
inline constexpr const char* kBiPrimeScaled = AIRY_DOC_ONE(
    "e^(-|Re zeta|) Bi'(z), the exponentially scaled Bi'; airye(z)[3].", "eBip")
    AIRY_DOC_SCALED AIRY_DOC_METHOD AIRY_DOC_SCALED_ACCURACY AIRY_DOC_ERRORS;

// Written out rather than built with AIRY_DOC_ONE, because that macro describes a single result
// and has no out parameter, while this one returns a 4-tuple. The shared paragraphs are appended
// afterwards in the same order as for kAi.
inline constexpr const char* kAiry =
    "Airy functions and their derivatives: Ai, Ai', Bi, Bi' at once.\n\n"
    "A drop-in for scipy.special.airy: the same signature, types and order "
    "of the\nresults, with the values of ai, ai_prime, bi and bi_prime to "
    "the bit, in less\ntime than the four.\n\nParameters\n----------\nz : "
    "array_like\n    Real or complex argument.\nout : tuple of ndarray, "
    "optional\n    Optional output arrays for the function values.\n\n"
    "Returns\n-------\nAi, Aip, Bi, Bip : 4-tuple of scalar or ndarray\n\n"
    "Where SciPy gives NaN this gives the value: for |z| > 2**20 and near "
    "the double\nrange (Bi(104) = 2.095e306), and +-inf with the overflow "
    "flag past it\n(python/README.md).\n\n" AIRY_DOC_DEFINITION AIRY_DOC_TYPES
        AIRY_DOC_METHOD AIRY_DOC_ACCURACY AIRY_DOC_ERRORS;

// The double colon opens a reStructuredText literal block, which needs the blank line after it and
// the four-space indent on each formula; without them the formulas would be reflowed as prose. On
// the principal branch 2/3 * z * sqrt(z) is the same zeta that the scaling paragraph uses, so the
// two descriptions agree.
inline constexpr const char* kAirye =
    "Exponentially scaled Airy functions and their derivatives.\n\n"
    "A drop-in for scipy.special.airye: the same signature, types, order of "
    "the\nresults and scaling::\n\n    eAi  = Ai  * exp(2/3 * z * sqrt(z))\n"
    "    eAip = Aip * exp(2/3 * z * sqrt(z))\n    eBi  = Bi  * exp(-abs(Re(2/3 "
    "* z * sqrt(z))))\n    eBip = Bip * exp(-abs(Re(2/3 * z * sqrt(z))))\n\n"
    "Parameters\n----------\nz : array_like\n    Real or complex argument.\n"
    "out : tuple of ndarray, optional\n    Optional output arrays for the "
    "function values.\n\nReturns\n-------\neAi, eAip, eBi, eBip : 4-tuple of "
    "scalar or ndarray\n\n" AIRY_DOC_SCALED AIRY_DOC_DEFINITION AIRY_DOC_TYPES
        AIRY_DOC_METHOD AIRY_DOC_SCALED_ACCURACY AIRY_DOC_ERRORS;

// Complete in itself: its last line ends the docstring and no shared paragraph follows. The values
// are the signed zeros, so s = 3 for Ai gives -5.52..., unlike the module's tau functions, which
// return magnitudes. The upper limit 2**31 - 1 is also far above the module's 32767.
#define AIRY_DOC_ZERO(what, name)                                              \
  what "\n\nParameters\n----------\ns : array_like of int\n    Root numbers, " \
       "1 is "                                                                 \
       "the zero nearest 0.\n\nReturns\n-------\n" name                        \
       " : float64 scalar or ndarray\n\nFor every s from 1 to 2**31 - 1; "     \
       "another "                                                              \
       "s gives NaN with NumPy's invalid flag\n(np.errstate). Method: the "    \
       "zeros' "                                                               \
       "asymptotic expansions with t and t^(2/3) in\ndouble-double, a table "  \
       "below s = 21. Accuracy (docs/accurate_accuracy.md): the\ndouble "      \
       "nearest "                                                              \
       "the zero at each of 1032 sampled s, 1 ... 2**31 - 1.\n"

inline constexpr const char* kAiZero =
    AIRY_DOC_ZERO("a_s, the s-th zero of Ai on the negative real axis.", "a");
inline constexpr const char* kAiPrimeZero = AIRY_DOC_ZERO(
    "a'_s, the s-th zero of Ai' on the negative real axis.", "ap");
inline constexpr const char* kBiZero =
    AIRY_DOC_ZERO("b_s, the s-th zero of Bi on the negative real axis.", "b");
inline constexpr const char* kBiPrimeZero = AIRY_DOC_ZERO(
    "b'_s, the s-th zero of Bi' on the negative real axis.", "bp");

// Holds the whole text after the summary, so each use passes just its opening sentence, without a
// trailing newline because the macro starts with \n\n. A fault and a substitution are told apart
// here: a fault yields NaN and a flag, whereas a substituted overflow yields an ordinary-looking
// number that only the count reveals.
#define AIRY_DOC_CLASSIC(what)                                                 \
  what                                                                         \
      "\n\nThe module's fixed method, the console program's values to the "    \
      "bit: "                                                                  \
      "the Maclaurin\nseries for |z| <= 5, ten-term asymptotic expansions "    \
      "beyond, "                                                               \
      "after a rotation by\n-+2 pi/3 where |arg z| > 2 pi/3, with 64-bit "     \
      "intermediates. Relative error up\nto 4.0e-7 just above |z| = 5, at "    \
      "most "                                                                  \
      "8.0e-12 for 10 < |z| <= 20 (the\nmodule's table in README.md). For "    \
      "accurate values use the functions of airy.\n\nComplex only: real "      \
      "arguments are cast to complex. complex64 is computed in\ncomplex128 "   \
      "and "                                                                   \
      "rounded once.\n\nA fault stops the evaluation: the value is NaN and "   \
      "NumPy's flag is set\n(Overflow -> overflow, Divide by 0 -> divide, "    \
      "Domain "                                                                \
      "-> invalid). An exponential\nor power that overflows goes on with the " \
      "largest double, as in the program, and\nis counted (airy.classic."      \
      "substitutions()), never printed.\n"

inline constexpr const char* kClassicAi =
    AIRY_DOC_CLASSIC("Ai(z) by the module (AiryAi).");
inline constexpr const char* kClassicAiPrime =
    AIRY_DOC_CLASSIC("Ai'(z) by the module (AiryAiPrime).");
inline constexpr const char* kClassicBi =
    AIRY_DOC_CLASSIC("Bi(z) by the module (AiryBi).");
inline constexpr const char* kClassicBiPrime =
    AIRY_DOC_CLASSIC("Bi'(z) by the module (AiryBiPrime).");
// The summary carries its own \n because the formula is too long for one docstring line.
inline constexpr const char* kClassicAiRotated = AIRY_DOC_CLASSIC(
    "2 sqrt(pi) e^(i pi/6) Ai(e^(2 pi i/3) z), which equals sqrt(pi) (Bi(z) "
    "+ i Ai(z)),\nby the module (AiryAiRotated).");
inline constexpr const char* kClassicAiPrimeRotated = AIRY_DOC_CLASSIC(
    "2 sqrt(pi) e^(i pi/6) Ai'(e^(2 pi i/3) z) by the module "
    "(AiryAiPrimeRotated).");
// Adds the rule for stopping to the shared text: if Bi faults, Ai and Ai' keep their finished
// values and Bi and Bi' are NaN.
inline constexpr const char* kClassicAll = AIRY_DOC_CLASSIC(
    "Ai, Ai', Bi, Bi' at once by the module (AiryAll), each the value of its "
    "own\nfunction to the bit. A fault stops the four where it happens: the "
    "values before\nit are complete, the one that stopped and those after it "
    "NaN.");

// The largest error falls at s = 11 because the table ends at s = 10: 11 is the first root number
// left to the expansion, which is weakest for small s. The limit 32767 repeats kMaxRootNumber in
// airy/classic.h and must follow it if that changes.
#define AIRY_DOC_TAU(what)                                                     \
  what                                                                         \
      "\n\nThe module's method: tables of the nearest doubles for s <= 10, "   \
      "the "                                                                   \
      "zeros'\nexpansions beyond. Accuracy: 0.04 to 3735 ulps against "        \
      "40-digit zeros "                                                        \
      "on "                                                                    \
      "the sample of\nREADME.md, the most for Ai' at s = 11. s outside 1 ... " \
      "32767 gives NaN with\nNumPy's invalid flag.\n"

// Bars around a_s mark the sign convention: the result is positive, and the zero itself is its
// negative.
inline constexpr const char* kClassicTau = AIRY_DOC_TAU(
    "tau_s = |a_s|, the magnitude of the s-th zero of Ai, by the module "
    "(AiryTau).");
inline constexpr const char* kClassicTauPrime = AIRY_DOC_TAU(
    "|a'_s|, the magnitude of the s-th zero of Ai', by the module "
    "(AiryTauPrime).");

// This documents a plain function, not a ufunc, so NumPy adds no signature. The first line
// followed by "--" and a blank line is CPython's form for a built-in's signature: it is cut from
// __doc__ and shown as __text_signature__. That works only while the name before the parenthesis
// matches the function's registered name.
inline constexpr const char* kVectorTarget =
    "vector_target()\n--\n\n"
    "The instruction set the arrays' loops run on, by name: on x86-64 "
    "'AVX3' (AVX-512), 'AVX2', 'SSE4', 'SSSE3' or 'SCALAR', the widest the "
    "processor has. The environment variable AIRY_VECTOR_TARGET, read "
    "before the first array is evaluated, names a narrower one to take "
    "instead (in any case; where the processor lacks it, the widest it has "
    "below). The values are the same bits on each.";

#undef AIRY_DOC_DEFINITION
#undef AIRY_DOC_TYPES
#undef AIRY_DOC_METHOD
#undef AIRY_DOC_ACCURACY
#undef AIRY_DOC_SCALED_ACCURACY
#undef AIRY_DOC_ERRORS
#undef AIRY_DOC_SCALED
#undef AIRY_DOC_ONE
#undef AIRY_DOC_ZERO
#undef AIRY_DOC_CLASSIC
#undef AIRY_DOC_TAU

}  // namespace airy_python::docs
