// outedges_test.cpp: end to end on point sets, the counts in the headers of
// the face, edge and neighbour files equal the lines written, each face and
// edge is written once, and the maps agree with the lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "writertext.h"

namespace {

// N points of a small integer grid in general-ish position, seeded; a few
// repeated when DUPLICATES, with a weight column when WEIGHTS.
std::string nodefile(int n, unsigned seed, int duplicates, bool weights) {
  std::srand(seed);
  std::ostringstream s;
  s << n + duplicates << "  3  " << (weights ? 1 : 0) << "  0\n";
  std::vector<std::array<int, 3>> pts;
  for (int i = 0; i < n; i++) pts.push_back({std::rand() % 97, std::rand() % 89, std::rand() % 83});
  for (int i = 0; i < duplicates; i++) pts.push_back(pts[i * 3]);
  for (size_t i = 0; i < pts.size(); i++) {
    s << i + 1 << "  " << pts[i][0] << " " << pts[i][1] << " " << pts[i][2];
    if (weights) s << "  " << (i % 5 == 0 ? -4000 : std::rand() % 50);
    s << "\n";
  }
  return s.str();
}

int headercount(const std::vector<std::string> &rows) { return std::atoi(rows.at(0).c_str()); }
int datalines(const std::vector<std::string> &rows) {
  int n = 0;
  for (size_t i = 1; i < rows.size(); i++) n += rows[i][0] != '#';
  return n;
}

}  // namespace

TEST(outedges, HeaderCountsMatchTheLinesEndToEnd) {
  struct Case { const char *switches; int duplicates; bool weights; };
  const Case cases[] = {{"-fenn", 0, false}, {"-fenno2", 0, false}, {"-fennJ", 3, false},
                        {"-fenn", 3, false}, {"-fennw", 0, true},   {"-fennzo2", 2, false}, {"-fennzB", 0, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.switches << " duplicates " << c.duplicates);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "p.node", nodefile(40, 7, c.duplicates, c.weights));
    harness::runresult r = harness::runorvane(dir, std::string(c.switches) + "Q p.node");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> ele = filelines(dir, "p.1.ele"), face = filelines(dir, "p.1.face"),
                             edge = filelines(dir, "p.1.edge"), neigh = filelines(dir, "p.1.neigh"),
                             node = filelines(dir, "p.1.node");
    int ntets = headercount(ele);
    EXPECT_EQ(datalines(ele), ntets);
    EXPECT_EQ(datalines(face), headercount(face));
    EXPECT_EQ(datalines(edge), headercount(edge));
    EXPECT_EQ(datalines(neigh), headercount(neigh));
    EXPECT_EQ(headercount(neigh), ntets);
    bool secondorder = std::string(c.switches).find("o2") != std::string::npos;
    bool zero = std::string(c.switches).find('z') != std::string::npos;
    int first = zero ? 0 : 1;

    // Each face and edge once; edge endpoints and second-order nodes name
    // written points.
    std::set<std::array<int, 3>> faces;
    std::vector<double> fc = filecolumns(dir, "p.1.face", true, 1, 3);
    for (size_t i = 0; i < fc.size(); i += 3) {
      std::array<int, 3> k = {int(fc[i]), int(fc[i + 1]), int(fc[i + 2])};
      std::sort(k.begin(), k.end());
      EXPECT_TRUE(faces.insert(k).second);
    }
    std::set<std::pair<int, int>> edges;
    std::vector<double> ec = filecolumns(dir, "p.1.edge", true, 1, 2);
    for (size_t i = 0; i < ec.size(); i += 2)
      EXPECT_TRUE(edges.insert({std::min(int(ec[i]), int(ec[i + 1])), std::max(int(ec[i]), int(ec[i + 1]))}).second);
    int npoints = headercount(node);
    EXPECT_EQ(datalines(node), npoints);
    int vertices = npoints - (secondorder ? static_cast<int>(edges.size()) : 0);
    if (secondorder) {
      std::vector<double> mids = filecolumns(dir, "p.1.edge", true, 3, 1);
      std::set<int> distinct(mids.begin(), mids.end());
      EXPECT_EQ(distinct.size(), edges.size());
      EXPECT_EQ(*distinct.begin(), first + vertices);  // nodes come after the vertices
    }
    for (double v : ec) {
      EXPECT_GE(v, first);
      EXPECT_LT(v, first + npoints);
    }
    // The tetrahedron-to-face map names each face from both sides.
    std::vector<double> t2f = filecolumns(dir, "p.1.t2f", false, 1, 4);
    std::vector<int> seen(faces.size(), 0);
    for (double v : t2f) seen.at(int(v) - first)++;
    int hull = 0;
    for (int s : seen) {
      EXPECT_TRUE(s == 1 || s == 2);
      hull += s == 1;
    }
    EXPECT_EQ(static_cast<int>(t2f.size()), 4 * ntets);
    // Euler's relation over the points that are corners of tetrahedra.
    std::vector<double> corners = filecolumns(dir, "p.1.ele", true, 1, 4);
    std::set<int> used(corners.begin(), corners.end());
    EXPECT_EQ(static_cast<int>(used.size()) - static_cast<int>(edges.size()) + static_cast<int>(faces.size()) - ntets, 1);
    EXPECT_GT(hull, 0);
  }
}
