// repairencsegs_test.cpp: the queue walk of the refinement on the
// tetrahedron queue of a pentagonal bipyramid, observed through the caller's
// tetrahedron test: entries are taken in slot order (an entry in a fresh
// slot joins the running walk, one in a freed slot behind it waits for the
// next), an element queued twice or dead is tested at most once, and a
// spent budget unmarks and empties the queue.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "quality/handmesh.h"

namespace {

// The tetrahedra the caller's test was asked about, by third corner (the
// one that tells the tetrahedra of the fan apart), and what it does on each
// call.
std::vector<double *> asked;
std::function<void(double *)> onask;

bool recordingtest(double *, double *, double *pc, double *, double *, double) {
  asked.push_back(pc);
  if (onask) onask(pc);
  return false;
}

// Five tetrahedra around the axis from (0,0,-1) to (0,0,1).
struct pentagon : handmesh {
  pentagon()
      : handmesh("pq100", {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {0.31, 0.95, 0}, {-0.81, 0.59, 0},
                            {-0.81, -0.59, 0}, {0.31, -0.95, 0}},
                 {{0, 1, 2, 3}, {0, 1, 3, 4}, {0, 1, 4, 5}, {0, 1, 5, 6}, {0, 1, 6, 2}}) {
    in.tetsplittest = recordingtest;
    m.badtetpool = new refinequeue(sizeof(triface), 8);
    asked.clear();
    onask = nullptr;
  }
  ~pentagon() {
    delete m.badtetpool;
    m.badtetpool = nullptr;
    onask = nullptr;
  }
  double *third(int k) { return static_cast<double *>(tets[k].tet[6]); }
  std::vector<double *> thirds(std::initializer_list<int> ks) {
    std::vector<double *> v;
    for (int k : ks) v.push_back(third(k));
    return v;
  }
};

TEST(repairbadtets, slotorder) {
  pentagon h;
  for (int k = 0; k < 3; k++) h.m.enqueuetetrahedron(&h.tets[k]);
  // While the second is tested, the first's slot is free behind the walk and
  // the next fresh slot lies ahead of it.
  onask = [&](double *pa) {
    if (pa != h.third(1)) return;
    h.m.enqueuetetrahedron(&h.tets[3]);  // reuses the first's slot
    h.m.enqueuetetrahedron(&h.tets[4]);  // a fresh slot
  };
  h.m.repairbadtets(4);
  EXPECT_EQ(h.thirds({0, 1, 2, 4, 3}), asked);
  EXPECT_EQ(0, h.m.badtetpool->liveitems);
  for (const triface &t : h.tets) EXPECT_FALSE(h.m.tetqueued(t));
  EXPECT_EQ(0, h.m.checkmesh(0));
}

TEST(repairbadtets, unmarkedanddeadentries) {
  pentagon h;
  h.m.enqueuetetrahedron(&h.tets[0]);
  h.m.enqueuetetrahedron(&h.tets[1]);
  // A second entry of the first tetrahedron, as when a flip reuses a record.
  h.m.unmarktetqueued(h.tets[0]);
  h.m.enqueuetetrahedron(&h.tets[0]);
  // An entry of a record that died and was not reused.
  triface dead;
  h.m.maketetrahedron(&dead);
  h.m.enqueuetetrahedron(&dead);
  h.m.tetrahedrondealloc(dead.tet);
  h.m.repairbadtets(4);
  EXPECT_EQ(h.thirds({0, 1}), asked);  // the first tetrahedron once
  EXPECT_EQ(0, h.m.badtetpool->liveitems);
}

TEST(repairbadtets, spentbudget) {
  pentagon h;
  for (const triface &t : h.tets) h.m.enqueuetetrahedron(&t);
  h.m.steinerbudget = 0;
  h.b.verbose = 1;
  const std::string out = captured([&] { h.m.repairbadtets(4); });
  EXPECT_EQ("The desired number of Steiner points is reached.\n", out);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(0, h.m.badtetpool->liveitems);
  for (const triface &t : h.tets) EXPECT_FALSE(h.m.tetqueued(t));
}

}  // namespace
