/*
 * Checks how the console readers turn text into complex, real and 16-bit integer values. Each case
 * wraps its text in a stream, calls one reader on it, and compares the returned flag and the
 * stored value; many also compare the characters left unread. A target starts at a marker value
 * (7, 42 or 99), so a failed read that still writes to it shows up. The last two tests cover state
 * kept in Input between calls: the failure flag and the tied output stream.
 */
#include "demo/input.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "tests/classic/support.h"

// The program works in the module's Complex.
using airy::classic::Complex;

namespace {

// An Input over a fixed text, and what is left of the text afterwards.
class TextInput {
 public:
  // The stream reads straight from the storage of text_, so that string must stay unmodified while
  // the file is open. Empty text goes through /dev/null, which gives end of file at once, because
  // fmemopen may refuse a buffer of size zero.
  explicit TextInput(const std::string& text) : text_(text) {
    file_ = text_.empty() ? std::fopen("/dev/null", "r")
                          : fmemopen(text_.data(), text_.size(), "r");
    input_.file = file_;
  }
  ~TextInput() { std::fclose(file_); }
  // A copy would close the same FILE twice, and its stream would still read from the first
  // object's string.
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  Input& input() { return input_; }
  // Drains the stream, so a second call returns an empty string. A character the reader pushed
  // back with ungetc comes out first, which is how the tests see exactly where a read stopped.
  std::string Rest() {
    std::string rest;
    for (int c = std::getc(file_); c != EOF; c = std::getc(file_)) {
      rest += static_cast<char>(c);
    }
    return rest;
  }

 private:
  std::string text_;
  std::FILE* file_;
  // The constructor fills in file; tied is set only by the flushing test.
  Input input_{nullptr, nullptr};
};

struct ComplexCase {
  const char* text;
  bool ok;
  Complex z;         // the value read, or the unchanged start (7, 7)
  const char* rest;  // what the next read would see; nullptr: not checked
};

// A read takes the longest number it can and leaves the rest: "1,2" without parentheses gives 1
// and leaves ",2", and "0x10" gives 0 and leaves "x10", as reals have no hexadecimal form here. An
// exponent mark without digits fails instead of falling back to the number before it, so "1e" is
// not 1. In "(1,1e309)" the first part is good, yet z must keep both old parts.
const ComplexCase kComplexCases[] = {
    {"2.5", true, {2.5, 0}, ""},
    {"(2.5)", true, {2.5, 0}, ""},
    {"(1,-2)", true, {1, -2}, ""},
    {" ( 1 , -2 ) ", true, {1, -2}, " "},
    {"(1,\n-2)\n", true, {1, -2}, "\n"},
    {"\t\r\v\f\n 3", true, {3, 0}, ""},
    {"1e3", true, {1000, 0}, ""},
    {"1E+3", true, {1000, 0}, ""},
    {".5", true, {0.5, 0}, ""},
    {"5.", true, {5, 0}, ""},
    {"+5", true, {5, 0}, ""},
    {"-0", true, {-0.0, 0}, ""},
    {"1,2", true, {1, 0}, ",2"},
    {"0x10", true, {0, 0}, "x10"},
    {"3.7.1", true, {3.7, 0}, ".1"},
    {"2e-3x", true, {0.002, 0}, "x"},
    {"-(1,2)", false, {7, 7}, nullptr},
    {"(1 2)", false, {7, 7}, nullptr},
    {"(1;2)", false, {7, 7}, nullptr},
    {"(1,2", false, {7, 7}, nullptr},
    {"()", false, {7, 7}, nullptr},
    {"(,2)", false, {7, 7}, nullptr},
    {"1e", false, {7, 7}, nullptr},
    {"1e+", false, {7, 7}, nullptr},
    {"1ex", false, {7, 7}, nullptr},
    {"inf", false, {7, 7}, nullptr},
    {"nan", false, {7, 7}, nullptr},
    {"", false, {7, 7}, nullptr},
    {"   \n", false, {7, 7}, nullptr},
    {".", false, {7, 7}, nullptr},
    {"- 1", false, {7, 7}, nullptr},
    {"0x1p3", true, {0, 0}, "x1p3"},
    {"1e400", false, {7, 7}, nullptr},
    {"(1,1e309)", false, {7, 7}, nullptr},
};

TEST(ReadComplex, AcceptsTheThreeFormsAndNothingElse) {
  for (const ComplexCase& c : kComplexCases) {
    TextInput text(c.text);
    Complex z(7, 7);
    EXPECT_EQ(ReadComplex(text.input(), z), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(text.input().failed, !c.ok) << '"' << c.text << '"';
    EXPECT_TRUE(Same(z, c.z)) << '"' << c.text << '"';
    if (c.ok) {
      // The sign bit tells -0 from 0, which == does not; the row "-0" depends on it.
      EXPECT_EQ(std::signbit(z.re), std::signbit(c.z.re)) << c.text;
    }
    if (c.rest != nullptr) {
      EXPECT_EQ(text.Rest(), c.rest) << c.text;
    }
  }
}

// The text is a std::string because some rows are built at run time, one of them over a million
// characters long.
struct RealCase {
  std::string text;
  double value;
};

// Underflow succeeds with a zero that keeps its sign, as in "-1e-400". The long rows need digits
// and exponent weighed together: 100000 ones with e-99990 leave ten digits before the point, and a
// 3 in decimal place 1000001 with e1000001 is 3 again. 9007199254740993 is 2^53 + 1, halfway
// between two doubles, and goes to the even 2^53.
const RealCase kRealCases[] = {
    {"0.1", 0.1},
    {"1e-400", 0.0},
    {"-1e-400", -0.0},
    {"4.9406564584124654e-324", 4.9406564584124654e-324},
    {"2.4703282292062328e-324", 4.9406564584124654e-324},  // above half
    {"2.4703282292062327e-324", 0.0},  // below half of the least subnormal
    {"1.7976931348623157e308", DBL_MAX},
    {"1.7976931348623158e308", DBL_MAX},
    {"000000000000000000000000012.5e-1", 1.25},
    {"0.000000000000000000000000000000000000001e39", 1},
    // Exactly halfway between 1 and the next double, and a hair above it.
    {"1.00000000000000011102230246251565404236316680908203125", 1},
    {"1.00000000000000011102230246251565404236316680908203125" +
         std::string(2000, '0') + "1",
     1 + DBL_EPSILON},
    {"9007199254740993", 9007199254740992.0},
    {std::string(100000, '1') + "e-99990", 1111111111.11111111111111111111},
    {"1e" + std::string(1000, '0') + "5", 1e5},
    {"0." + std::string(1000000, '0') + "3e1000001", 3},
};

TEST(ReadReal, GivesTheNearestDoubleOfAnyLength) {
  for (const RealCase& c : kRealCases) {
    // The closing parenthesis ends the number and must still be there afterwards, however long the
    // digits were.
    TextInput text(c.text + ")");
    double x = 42;
    // Messages show only the first 60 characters, as a full text could fill the log. A failed read
    // stops the test here, before x is compared.
    ASSERT_TRUE(ReadReal(text.input(), x)) << c.text.substr(0, 60);
    EXPECT_EQ(x, c.value) << c.text.substr(0, 60);
    EXPECT_EQ(std::signbit(x), std::signbit(c.value)) << c.text.substr(0, 60);
    EXPECT_EQ(text.Rest(), ")");
  }
}

// Exact midpoints between two doubles, written out in full: the decision
// between them falls at the last of more than a thousand digits, past any
// fixed-length shortcut. 3 2^-1075 lies between 2^-1074 (odd) and 2^-1073
// (even); 2^-1022 - 2^-1075 between the largest subnormal (odd) and the
// least normal (even). Ties go to even; one unit less in the last digit goes
// down. The expansions are the exact ones (Python's decimal module).
const char kMidpointSubnormals[] =
    "0.00000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000007410984687618698162648531"
    "8930233205854758970392148714663837852375101326090531312779794975454245"
    "3988569694847043168576596389985065533909694598162194016172817189451069"
    "7854671067917687257517734731555330779540854980960845750095811137303474"
    "7658096871009590975442271004757307809711118935784838675653998783503015"
    "2280559340465937397917907387238682993958184816601691220194564999312897"
    "9841136206248449867871357218035220901702390328579173252022052897402080"
    "2906854021606612375549983402671300035812486479041385743401875520901590"
    "1725925471462961751341597749387185747378709616456389087181198412716730"
    "5601704549300470526959016576377688490826798697257336652176556794107250"
    "8764337560846003984904972149117463085539556354188641513168478436313080"
    "237596295773983001708984375";
const char kMidpointLeastNormal[] =
    "0.00000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000022250738585072011360574097967091319759348"
    "1954635164564802342610972482222202107694551652952390813508791414915891"
    "3039621106870086438694594645527657207407820621743379988141063267329253"
    "5522868813721490129811224514518898490572223072852551331557550159143974"
    "7639798341180199932396254828901710708185069063066665599493827577257201"
    "5763062690663332647565300009245888316433037779791869612049497390377829"
    "7049050510806099407302629371289589500035837999672072543043602840788957"
    "7179615094551674824347103070260914462157228988025818254518032570701886"
    "0872113128079512233426288368622321503775666622503982534335974568884423"
    "9002654981983854879482922068947216898310996983658468140228542433306603"
    "3985088644580400103493397042756718644338377048603786162277173854562306"
    "587467901408672332763671875";

// In both pairs the even neighbour is the upper one, so the exact midpoint and any text above it
// give the same double. Added zeros leave the tie as it is, while "0001" puts the text just above
// it. The loop after this one supplies the other side, where the result must change.
TEST(ReadReal, RoundsAnExactMidpointAfterAThousandDigitsToEven) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {kMidpointSubnormals, 0x1p-1073},
      {kMidpointLeastNormal, DBL_MIN},
      {std::string(kMidpointSubnormals) + "000", 0x1p-1073},
      {std::string(kMidpointSubnormals) + "0001", 0x1p-1073},
      {std::string(kMidpointLeastNormal) + "0001", DBL_MIN},
  };
  for (const auto& c : cases) {
    TextInput text(c.text + ")");
    double x = 42;
    ASSERT_TRUE(ReadReal(text.input(), x));
    EXPECT_EQ(x, c.value) << std::hexfloat << x;
    EXPECT_EQ(text.Rest(), ")");
  }
  // The same digits less one unit in the last place: just below the midpoint.
  for (const auto& [digits, below] :
       {std::pair<std::string, double>{kMidpointSubnormals, 0x1p-1074},
        std::pair<std::string, double>{kMidpointLeastNormal,
                                       DBL_MIN - 0x1p-1074}}) {
    std::string less = digits;
    // Swapping the last digit for a 4 lowers the text by exactly one unit only if that digit is a
    // 5.
    ASSERT_EQ(less.back(), '5');
    less.back() = '4';
    // The appended nines bring the text back up to a ten-thousandth of that unit below the
    // midpoint, so it must still round down: to 2^-1074 for the first, to the largest subnormal
    // for the second.
    TextInput text(less + "9999)");
    double x = 42;
    ASSERT_TRUE(ReadReal(text.input(), x));
    EXPECT_EQ(x, below) << std::hexfloat << x;
  }
}

// The first text lies past the halfway point above DBL_MAX, whereas 1.7976931348623158e308 in the
// table above still rounds down to it. The last has an exponent too large for a 32-bit int, which
// must also count as overflow.
TEST(ReadReal, FailsOnValuesBeyondTheLargestDouble) {
  for (const char* text :
       {"1.7976931348623159e308", "1e309", "-1e999999999999"}) {
    TextInput input(text);
    double x = 42;
    EXPECT_FALSE(ReadReal(input.input(), x)) << text;
    EXPECT_EQ(x, 42);
  }
}

// The expected value is an int, wider than the 16-bit target, so the comparison itself cannot
// wrap.
struct IntegerCase {
  const char* text;
  bool ok;
  int value;  // 99 when unchanged
  const char* rest;
};

// The prefix picks the base: "010" is 8, "-0017" is -(8 + 7) = -15, and "0x1f" is 31. An octal
// read stops at the first 8 or 9, so "0789" gives 7 and leaves "89". After "0x" a hexadecimal
// digit is required, so "0xg" fails and does not give 0. Values outside -32768 to 32767 are
// refused, not wrapped: cut to 16 bits, 65537 and -65535 would both become 1, and 0x8000 would
// become -32768.
const IntegerCase kIntegerCases[] = {
    {"1", true, 1, ""},
    {"+5", true, 5, ""},
    {"010", true, 8, ""},
    {"007", true, 7, ""},  // leading zeros after the octal mark
    {"-0017 ", true, -15, " "},
    {"0x1f", true, 31, ""},
    {"0X1F", true, 31, ""},
    {"11\n", true, 11, "\n"},
    {"3.7", true, 3, ".7"},
    {"0", true, 0, ""},
    {"08", true, 0, "8"},
    {"-3", true, -3, ""},
    {"  \n 12 ", true, 12, " "},
    {"0789", true, 7, "89"},
    {"-0x10", true, -16, ""},
    {"0xg", false, 99, nullptr},
    {"abc", false, 99, nullptr},
    {"", false, 99, nullptr},
    {"+", false, 99, nullptr},
    {"- 3", false, 99, nullptr},
    {"32767", true, 32767, ""},
    {"-32768", true, -32768, ""},
    {"32768", false, 99, nullptr},
    {"65537", false, 99, nullptr},
    {"-65535", false, 99, nullptr},
    {"0x7fff", true, 32767, ""},
    {"0x8000", false, 99, nullptr},
    {"077777", true, 32767, ""},
    {"99999999999999999999999999999", false, 99, nullptr},
};

TEST(ReadInteger, ReadsDecimalHexadecimalAndOctal) {
  for (const IntegerCase& c : kIntegerCases) {
    TextInput text(c.text);
    std::int16_t s = 99;
    EXPECT_EQ(ReadInteger(text.input(), s), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(s, c.value) << '"' << c.text << '"';
    if (c.rest != nullptr) {
      EXPECT_EQ(text.Rest(), c.rest) << c.text;
    }
  }
}

// The failure is sticky: the next character is a readable 2, but neither later read may take it or
// change its target.
TEST(Input, StaysFailedAndConsumesNothingMore) {
  TextInput text("(1;2) 5 6");
  Complex z(7, 7);
  EXPECT_FALSE(ReadComplex(text.input(), z));
  std::int16_t s = 99;
  double x = 42;
  EXPECT_FALSE(ReadInteger(text.input(), s));
  EXPECT_FALSE(ReadReal(text.input(), x));
  EXPECT_EQ(s, 99);
  EXPECT_EQ(x, 42);
  EXPECT_EQ(text.Rest(), "2) 5 6");  // the ";" that failed was read
}

TEST(Input, FlushesTheTiedOutputBeforeReading) {
  char buffer[64] = {};
  std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
  // The 32-byte buffer holds the nine characters of the prompt back until something flushes them.
  // It has to be set before the first output to the stream.
  std::setvbuf(out, nullptr, _IOFBF, 32);
  std::fputs("prompt : ", out);
  // Shows that the prompt is still pending, so that its appearance after the read can only come
  // from the reader's flush.
  EXPECT_STREQ(buffer, "");
  TextInput text("4");
  text.input().tied = out;
  std::int16_t s = 0;
  EXPECT_TRUE(ReadInteger(text.input(), s));
  EXPECT_STREQ(buffer, "prompt : ");
  std::fclose(out);
}

}  // namespace
