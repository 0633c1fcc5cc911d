// checkshells_test.cpp: the consistency check of the subfaces on a sound
// hand-built boundary and on copies broken in one place each.

#include <gtest/gtest.h>

#include "handmesh.h"

namespace {
// Breaks the links of a small closed boundary one at a time, between subfaces, subsegments and
// tetrahedra, and checks what checkshells returns and prints. Many lambdas change only one side of
// a link, so that the two sides disagree; others free an element that is still linked. Some cases
// expect a count of 0, because the check prints a warning or a listing without counting it. The
// last test shows that a check run in the middle of a pool traversal does not disturb it.
struct bounded : boundedbipyramid {
  using boundedbipyramid::boundedbipyramid;
  // A version of subface S whose edge is not the edge of version 0.
  static int otheredge(const face &s) { return orvanemesh::snextpivot[s.shellver]; }
};
}  // namespace

TEST(checkshells, SoundBoundaryPrintsOnlyTheAllClear) {
  for (const char *sw : {"p", "pQ"}) {
    bounded h(sw);
    expectallclear(h, [&] { return h.m.checkshells(); },
                   "  Checking consistency of the mesh boundary...\n"
                   "  Mesh boundaries connected correctly.\n");
  }
}

TEST(checkshells, EachBreakageIsReported) {
  const breakage<bounded> cases[] = {
      {"dead subface in a ring",
       [](bounded &h) { h.m.shellfacedealloc(h.m.subfacepool, h.subs[0].shell); }, 3,
       {"  !! !! Wrong subface-subface connection (Dead subface).\n    First: x", " (DEAD)\n",
        "  !! !! !! !! 3 boundary connection viewed with horror.\n"}},
      {"ring link to the wrong edge",
       [](bounded &h) {
         // The ring still leads to the same partner, only at another of its edges, so the subface
         // is right and the edge wrong.
         face partner;
         orvanemesh::spivot(h.subs[0], partner);
         h.subs[0].shell[0] = sencode2(partner.shell, bounded::otheredge(partner));
       },
       1, {"  !! !! Wrong subface-subface connection.\n    First: x", "    Scond: x"}},
      {"duplicated subface in a ring",
       [](bounded &h) {
         face dup, partner;
         h.m.makeshellface(h.m.subfacepool, &dup);
         h.m.setshvertices(dup, orvanemesh::sorg(h.subs[0]), orvanemesh::sdest(h.subs[0]),
                           orvanemesh::sapex(h.subs[0]));
         // The partner has to be read first, because the next bond overwrites the link that leads
         // to it. The ring then runs from subs[0] to dup to partner, with two subfaces on the same
         // three corners side by side.
         orvanemesh::spivot(h.subs[0], partner);
         orvanemesh::sbond1(h.subs[0], dup);
         orvanemesh::sbond1(dup, partner);
       },
       2, {"  !! !! Existing two duplicated subfaces.\n"}},  // from both neighbours
      {"subsegment of another edge",
       [](bounded &h) {
         // Versions 0 and 2 are different edges of one subface. The subsegment found at the second
         // is linked at the first, where its ends do not match.
         face s(h.subs[0].shell, 0), other(h.subs[0].shell, 2), seg;
         orvanemesh::sspivot(other, seg);
         orvanemesh::ssbond1(s, seg);
       },
       1, {"  !! !! Wrong subface-subseg connection.\n    Sub: x", "    Seg: x"}},
      {"dead subsegment",
       [](bounded &h) {
         // The handle is fetched before the subsegment is freed; the links that name it are left
         // in place.
         face seg;
         orvanemesh::sspivot(h.subs[0], seg);
         h.m.shellfacedealloc(h.m.subsegmentpool, seg.shell);
       },
       2, {"  !! !! Wrong subface-subseg connection (Dead subseg).\n", " (Dead)\n"}},
      {"dead tetrahedron", [](bounded &h) { h.m.tetrahedrondealloc(h.tets[0].tet); }, 3,
       {"  !! !! Wrong sub-to-tet connection (Dead tet)\n    Sub: x", " (DEAD)\n"}},
      {"tetrahedron at another edge",
       [](bounded &h) {
         // Only the subface's side is rewritten: it names the same tetrahedron, with enexttbl
         // turning the version to the next edge.
         triface t;
         orvanemesh::stpivot(h.subs[0], t);
         h.subs[0].shell[9] = encode2(t.tet, orvanemesh::stbondtbl[orvanemesh::enexttbl[t.ver]][0]);
       },
       // The tetrahedron's own subface link then runs along another edge too.
       2, {"  !! !! Wrong sub-to-tet connection\n    Sub: x", "    Tet: x",
           "  !! !! Wrong tet-sub connection.\n    Sub: x"}},
      {"tetrahedron without the subface",
       [](bounded &h) {
         // The subface still leads to the tetrahedron, which no longer leads back.
         triface t;
         orvanemesh::stpivot(h.subs[0], t);
         orvanemesh::tsdissolve(t);
       },
       1, {"  !! !! Wrong tet-sub connection.\n    Sub: x"}},
      {"tetrahedron across without the subface is only a warning",
       [](bounded &h) {
         // Same cut as in the case before, but made in the tetrahedron on the far side of the
         // face, hence a count of 0 instead of 1.
         triface t, n;
         orvanemesh::stpivot(h.subs[0], t);
         orvanemesh::fsym(t, n);
         orvanemesh::tsdissolve(n);
       },
       0, {"  Warning: Broken tet-sub-tet connection.\n", "  Mesh boundaries connected correctly.\n"}},
      {"flags are listed only",
       [](bounded &h) {
         // Two different subfaces are flagged, so each listed line has its own source.
         h.m.sinfect(h.subs[1]);
         h.m.smarktest(h.subs[2]);
       },
       0, {"  !! A infected subface: (", "  !! A marked subface: ("}},
  };
  for (const breakage<bounded> &c : cases) {
    SCOPED_TRACE(c.name);
    bounded h("p");
    c.breakit(h);
    // The expected texts are fragments; those ending in "x" stop before the value printed after
    // it.
    expectfindings([&] { return h.m.checkshells(); }, c.count, c.lines);
  }
}

TEST(checkshells, KeepsTheTraversalOfTheSubfacePool) {
  bounded h("pQ");
  // The traversal is left open after one step. If checkshells moved the pool's position without
  // restoring it, the next step would not give the second subface. The test relies on subs being
  // in pool order.
  h.m.subfacepool->traversalinit();
  shellface first = h.m.shellfacetraverse(h.m.subfacepool);
  captured([&] { h.m.checkshells(); });
  EXPECT_EQ(first, h.subs[0].shell);
  EXPECT_EQ(h.m.shellfacetraverse(h.m.subfacepool), h.subs[1].shell);
}
