// Prints the map of the sweep's outcomes as a Markdown table: for each band
// of |z| and each front end, what the evaluations did there.
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "sweep.h"

namespace {

struct Band {
  const char* label;
  double upper;  // exclusive, except the last
};

const Band kBands[] = {
    {"0 and subnormal to 1e-154", 1e-154},
    {"1e-154 to 1e-10", 1e-10},
    {"1e-10 to 5", 5.0000001},
    {"5 to 104", 104},
    {"104 to 6e10", 6e10},
    {"6e10 to 3.4e11", 3.4e11},
    {"3.4e11 to 1.3e154", 1.3e154},
    {"1.3e154 to 1.5e205", 1.5e205},
    {"1.5e205 to the largest double", INFINITY},
};

}  // namespace

int main() {
  const auto& front_ends = FrontEnds();
  const std::size_t bands = std::size(kBands);
  // One set for each band and front end: repeated outcomes collapse, and a cell lists its names in
  // alphabetical order.
  std::vector<std::vector<std::set<std::string>>> seen(
      bands, std::vector<std::set<std::string>>(front_ends.size()));
  for (const Complex& z : SweepPoints(200)) {
    const double r = std::hypot(z.re, z.im);
    // The search cannot pass the last band, so that row also takes a modulus that hypot overflows
    // to infinity. A modulus of exactly 104 goes to the row that starts there.
    std::size_t band = 0;
    while (band + 1 < bands && !(r < kBands[band].upper)) ++band;
    for (std::size_t f = 0; f < front_ends.size(); ++f) {
      seen[band][f].insert(OutcomeName(Classify(front_ends[f], z, nullptr)));
    }
  }
  std::printf("| \\|z\\| |");
  for (const FrontEnd& f : front_ends) std::printf(" %s |", f.name);
  std::printf("\n|---|");
  for (std::size_t f = 0; f < front_ends.size(); ++f) std::printf("---|");
  std::printf("\n");
  for (std::size_t band = 0; band < bands; ++band) {
    std::printf("| %s |", kBands[band].label);
    for (const auto& outcomes : seen[band]) {
      std::string cell;
      for (const std::string& o : outcomes)
        cell += (cell.empty() ? "" : ", ") + o;
      std::printf(" %s |", cell.c_str());
    }
    std::printf("\n");
  }
}
