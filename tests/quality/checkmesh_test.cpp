// checkmesh_test.cpp: the consistency check of the tetrahedra on a sound
// hand-built mesh and on copies broken in one place each.

#include <gtest/gtest.h>

#include <functional>

#include "handmesh.h"

TEST(checkmesh, SoundMeshPrintsOnlyTheAllClear) {
  for (const char *sw : {"", "Q"}) {
    handmesh h(sw, bipyramidpoints(), {{0, 1, 2, 3}, {0, 1, 2, 4}});
    expectallclear(h, [&] { return h.m.checkmesh(0); },
                   "  Checking consistency of mesh...\n"
                   "  In my studied opinion, the mesh appears to be consistent.\n");
  }
}

TEST(checkmesh, EachBreakageIsReported) {
  struct Case {
    const char *name;
    std::function<void(handmesh &)> breakit;
    int topoflag;
    int count;
    std::vector<std::string> lines;  // each must appear in the report
  };
  const Case cases[] = {
      // Findings name the corners of version 0: (3, 2, 1, 0) in slot terms.
      {"inverted", [](handmesh &h) { h.pts[3][2] = -0.5; }, 0, 1,
       {"  !! !! Inverted   (3, 2, 1, 0) (ori = 2)\n",
        "  !! !! !! !! 1 abnormity witnessed.\n"}},
      {"flat", [](handmesh &h) { h.pts[3][0] = h.pts[3][1] = 1, h.pts[3][2] = 0; }, 0, 1,
       {"  !! !! Degenerated   (3, 2, 1, 0) (ori = 0)\n"}},
      {"orientation not tested with topoflag", [](handmesh &h) { h.pts[3][2] = -0.5; }, 1, 0,
       {"  In my studied opinion, the mesh appears to be consistent.\n"}},
      {"infected and marked",
       [](handmesh &h) {
         h.m.infect(h.tets[0]);
         h.m.marktest(h.tets[0]);
       },
       0, 2,
       {"  !! (3, 2, 1, 0) is infected.\n", "  !! (3, 2, 1, 0) is marked.\n",
        "  !! !! !! !! 2 abnormities witnessed.\n"}},
      {"queued face and marked edge are listed only",
       [](handmesh &h) {
         h.m.markface(triface(h.tets[0].tet, 3));
         h.m.markedge(triface(h.tets[0].tet, 11));
       },
       0, 0,
       {"  !! tetface (1, 2, 0) 3 is marked.\n", "  !! tetedge (1, 0) 3, 2 is marked.\n",
        "  In my studied opinion, the mesh appears to be consistent.\n"}},
      {"missing neighbour", [](handmesh &h) { h.tets[0].tet[0] = nullptr; }, 0, 2,
       {"  !! !! No neighbor at face (3, 2, 1).\n", "  !! !! Asymmetric tetra-tetra bond:\n"}},
      {"code without tetrahedron",
       [](handmesh &h) { h.tets[0].tet[0] = reinterpret_cast<void *>(uintptr_t{5}); }, 0, 2,
       {"  !! !! Tet-face has no neighbor (3, 2, 1) - 0:\n"}},
      {"right tetrahedron, wrong orientation",
       [](handmesh &h) {
         // Face 0 of the hull tetrahedron on face 0 names the right
         // tetrahedron but the wrong edge of the face.
         triface t(h.tets[0].tet, 0), n;
         orvanemesh::fsym(t, n);
         triface wrong(t.tet, orvanemesh::enexttbl[t.ver]);
         n.tet[n.ver & 3] = encode2(t.tet, orvanemesh::bondtbl[n.ver][wrong.ver]);
       },
       0, 4,  // seen from both sides
       {"  !! !! Asymmetric tetra-tetra bond:\n   (Right tetrahedron, wrong orientation)\n",
        "  !! !! Wrong edge-edge bond:\n", "  !! !! Wrong face-face bond:\n"}},
      {"two identical tetrahedra",
       [](handmesh &h) {
         // The second tetrahedron gets the corners of the first.
         triface t(h.tets[0].tet, 3), n;
         orvanemesh::fsym(t, n);
         h.m.setoppo(n, h.m.oppo(t));
       },
       // The second tetrahedron is also inverted, and its hull neighbours
       // no longer match it.
       0, 9,
       {"  !! !! Two identical tetra:\n    First:  (1, 2, 0, 3)\n    Second: (2, 1, 0, 3)\n",
        "  !! !! Inverted   (3, 2, 0, 1) (ori = 4)\n", "  !! !! Wrong edge-edge bond:\n"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    handmesh h("", bipyramidpoints(), {{0, 1, 2, 3}, {0, 1, 2, 4}});
    c.breakit(h);
    expectfindings([&] { return h.m.checkmesh(c.topoflag); }, c.count, c.lines);
  }
}

TEST(checkmesh, FindingsPrintUnderQuiet) {
  handmesh h("Q", cornerpoints(), {{0, 1, 2, 3}});
  h.m.infect(h.tets[0]);
  const std::string out = captured([&] { h.m.checkmesh(0); });
  EXPECT_EQ(out, "  !! (3, 2, 1, 0) is infected.\n  !! !! !! !! 1 abnormity witnessed.\n");
}
