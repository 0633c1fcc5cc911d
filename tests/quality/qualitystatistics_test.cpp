// qualitystatistics_test.cpp: the quality report of hand-built meshes, and
// the bin boundaries and number formats it uses.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "handmesh.h"
#include "quality/qualityint.h"

namespace {
// H is the height of a regular tetrahedron with unit edges. With the apex over the base's centroid
// at (0.5, R3 / 6), its squared distance to a base corner is 1/4 + 1/12 + 2/3 = 1.
const double R3 = std::sqrt(3.0), H = std::sqrt(2.0 / 3);
// A regular tetrahedron of edge 1.
std::vector<std::array<double, 3>> regularpoints() {
  return {{0, 0, 0}, {1, 0, 0}, {0.5, R3 / 2, 0}, {0.5, R3 / 6, H}};
}

// The histogram row of the report that starts with LABEL.
std::string row(const std::string &out, const std::string &label) {
  // The row runs to the end of its line, so it also holds the right-hand column. A missing label
  // gives an empty string, which fails a comparison instead of throwing from substr.
  const size_t at = out.find(label);
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('\n', at) - at);
}
}  // namespace

TEST(qualitystatistics, RegularTetrahedron) {
  handmesh h("p", regularpoints(), {{0, 1, 2, 3}});
  const std::string out = captured([&] { h.m.qualitystatistics(); });
  EXPECT_EQ(out.substr(0, 26), "Mesh quality statistics:\n\n");
  // The volume is sqrt(2) / 12 = 0.11785, and the aspect ratio is the longest edge over the
  // smallest height, 1 / H = 1.2247.
  EXPECT_NE(out.find("  Smallest volume:          0.11785   |  Largest volume:          0.11785\n"
                     "  Shortest edge:                  1   |  Longest edge:                  1\n"
                     "  Smallest asp.ratio:        1.2247   |  Largest asp.ratio:        1.2247\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(row(out, "         < 1.5"),
            "         < 1.5       :         1      |      6 - 10         :         0");
  // All six dihedral angles are acos(1/3), about 70.53 degrees, so they share one bin well away
  // from its boundaries.
  EXPECT_EQ(row(out, "      70 - 80 degrees"),
            "      70 - 80 degrees:         6      |    175 - 180 degrees:         0");
  // All twelve face angles are 60 up to rounding; the rounded angles fall on
  // either side of the bin boundary at 60.
  long faces = 0;
  for (const char *label : {"     50 -  60 degrees:", "     60 -  70 degrees:"}) {
    // stol stops at the column separator, so only the left-hand count is added. The assertion
    // below comes first because stol throws on an empty row.
    const std::string r = row(out, label);
    ASSERT_FALSE(r.empty()) << label << out;
    faces += std::stol(r.substr(r.find(':') + 1));
  }
  EXPECT_EQ(faces, 12) << out;
  EXPECT_NE(out.find("  (A tetrahedron's aspect ratio is its longest edge length divided by its\n"
                     "    smallest side height)\n\n  Face angle histogram:\n"),
            std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 3), "\n\n\n");
  EXPECT_EQ(out.find("Minimum input dihedral"), std::string::npos);
}

TEST(qualitystatistics, ExteriorTetrahedraAreSkippedWithKeptHull) {
  handmesh h("pcA", regularpoints(), {{0, 1, 2, 3}});
  // The last attribute slot holds the region, and -1 there marks the tetrahedron as exterior.
  h.m.settetattribute(h.tets[0].tet, h.m.tetattribcount - 1, -1.0);
  h.m.mininputdihedral = orvanemesh::PI / 2;
  const std::string out = captured([&] { h.m.qualitystatistics(); });
  // Nothing examined: every extreme keeps its start value (the shortest
  // edge starts at the sum of the box extents, 1 + sqrt(3)/2 + sqrt(2/3)).
  EXPECT_NE(out.find("  Smallest volume:                0   |  Largest volume:                0\n"
                     "  Shortest edge:             2.6825   |  Longest edge:                  0\n"
                     "  Smallest asp.ratio:         1e+16   |  Largest asp.ratio:             0\n"
                     "  Smallest facangle:            180   |  Largest facangle:       0\n"
                     "  Smallest dihedral:            180   |  Largest dihedral:       0\n\n"),
            std::string::npos)
      << out;
  // An empty bin prints a colon, exactly nine spaces and a 0. The zero extremes above are padded
  // with other widths, so they do not match and only histogram bins are counted.
  int emptybins = 0;  // every bin of the three histograms is 0
  for (size_t at = out.find(":         0"); at != std::string::npos; at = out.find(":         0", at + 1)) {
    emptybins++;
  }
  EXPECT_EQ(emptybins, 12 + 18 + 18) << out;
  EXPECT_NE(out.find("  Minimum input dihedral angle is 90 (degree).\n\n\n"), std::string::npos);
}

TEST(qualitystatistics, FlatTetrahedronIsWarnedAndLeftOutOfTheShapes) {
  handmesh h("p", regularpoints(), {{0, 1, 2, 3}});
  // The corners are moved after the mesh is built, so the connectivity stays while the volume
  // becomes exactly 0.
  h.pts[3][2] = 0;  // the top corner falls into the bottom plane
  h.pts[3][0] = 0.5, h.pts[3][1] = -0.5;
  const std::string out = captured([&] { h.m.qualitystatistics(); });
  EXPECT_NE(out.find("  !! Warning:  A degenerated tet (0,1,2,3).\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Smallest asp.ratio:         1e+16"), std::string::npos) << out;
  // Edge lengths still count for a flat tetrahedron: the moved corner is sqrt(0.5) = 0.70711 from
  // corners 0 and 1, and R3 / 2 + 0.5 = 1.366 from corner 2.
  EXPECT_NE(out.find("  Smallest volume:                0   |  Largest volume:                0\n"
                     "  Shortest edge:            0.70711   |  Longest edge:              1.366\n"),
            std::string::npos)
      << out;
}

TEST(qualitystatistics, BinBoundaries) {
  // Upper bounds belong to the lower bin: 1.5 stays in bin 0 and 100 in bin 10. The last bin is
  // open-ended.
  const std::pair<double, int> aspects[] = {{1.0, 0}, {1.5, 0}, {1.5000001, 1}, {6, 5},
                                            {99.9, 10}, {100, 10}, {100.5, 11}, {1e200, 11}};
  for (auto &c : aspects) EXPECT_EQ(aspectbin(c.first), c.second) << c.first;
  // Here lower bounds belong to the upper bin. Bins are 5 degrees wide below 10 and from 170 up,
  // 10 degrees wide between, except bin 9, which spans 80 to 110. 180 goes into the last bin.
  const std::pair<double, int> dihedrals[] = {
      {0, 0},    {4.99, 0},  {5, 1},     {9.99, 1},  {10, 2},   {70.5, 8},  {79.99, 8},
      {80, 9},   {109.9, 9}, {110, 10},  {119.9, 10}, {120, 11}, {169.9, 15}, {170, 16},
      {174.9, 16}, {175, 17}, {180, 17}};
  for (auto &c : dihedrals) EXPECT_EQ(dihedralbin(c.first), c.second) << c.first;
  // Bins are 10 degrees wide. Rounding just below 0 must not give a negative index, nor 180 an
  // index of 18.
  const std::pair<double, int> faces[] = {{0, 0},     {-1e-14, 0},  {9.99, 0},
                                          {59.999999, 5}, {60, 6}, {179.9, 17}, {180, 17}};
  for (auto &c : faces) EXPECT_EQ(faceanglebin(c.first), c.second) << c.first;
}

TEST(qualitystatistics, LargestAnglesAreCutToEightCharacters) {
  // Digits are dropped, not rounded: rounding would show the first angle as 180 and the third as
  // 70.52878.
  const std::pair<double, const char *> cases[] = {
      {179.99999999999997, "179.9999"}, {180, "180"}, {70.528779365509308, "70.52877"}, {0, "0"}};
  for (auto &c : cases) {
    // Eight characters and the terminating null.
    char out[9];
    cutdigits(c.first, out);
    EXPECT_STREQ(out, c.second);
  }
}

namespace {
// The sum of the counts of the histogram that follows TITLE, up to the next
// empty line.
long histogramtotal(const std::string &out, const std::string &title) {
  size_t at = out.find(title);
  if (at == std::string::npos) return -1;
  const size_t end = out.find("\n\n", at);
  long total = 0;
  // The search starts past the title because the title has a colon of its own. Each row has two
  // colons, one per column, and strtol reads the count after each. When no colon is left, npos
  // ends the loop.
  for (at = out.find(':', at + title.size()); at < end; at = out.find(':', at + 1)) {
    total += std::strtol(out.c_str() + at + 1, nullptr, 10);
  }
  return total;
}
}  // namespace

TEST(qualitystatistics, EachTetrahedronAndEachFaceIsCountedOnce) {
  // Two tetrahedra on a shared interior face: 7 faces, 21 face angles.
  handmesh h("p", bipyramidpoints(-2), {{0, 1, 2, 3}, {0, 1, 2, 4}});
  const std::string out = captured([&] { h.m.qualitystatistics(); });
  // The shared face has three angles, so counting it from both sides would give 24 face angles
  // instead of 21. Dihedral angles belong to a single tetrahedron, six each, hence 12.
  EXPECT_EQ(histogramtotal(out, "  Aspect ratio histogram:\n"), 2) << out;
  EXPECT_EQ(histogramtotal(out, "  Face angle histogram:\n"), 21) << out;
  EXPECT_EQ(histogramtotal(out, "  Dihedral angle histogram:\n"), 12) << out;
}
