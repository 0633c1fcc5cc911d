// flip41_test.cpp: the 4-1 flip of a vertex of degree four inside the
// mesh, on the hull, at the infinite vertex, and in a facet, from every
// choice of the edge [p,d] to start from; each result is compared with the
// mesh built directly without the vertex.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "flipfixture.h"
#include "predicates/predicates.h"

namespace {

// The mesh by corner sets: per tetrahedron, per version its edge, opposite
// vertex, neighbour, subface and subsegment.
std::vector<std::string> describe(flipmesh &f) {
  auto ids = [&](std::vector<int> k) {
    std::sort(k.begin(), k.end());
    std::ostringstream o;
    for (int v : k) o << v << ",";
    return o.str();
  };
  auto corners = [&](tetrahedron tet) {
    return ids({f.id(static_cast<point>(tet[4])), f.id(static_cast<point>(tet[5])),
                f.id(static_cast<point>(tet[6])), f.id(static_cast<point>(tet[7]))});
  };
  std::vector<std::string> out;
  for (triface t : f.alltets()) {
    std::vector<std::string> parts;
    for (t.ver = 0; t.ver < 12; t.ver++) {
      std::ostringstream p;
      triface n;
      orvanemesh::fsym(t, n);
      face s, seg;
      orvanemesh::tspivot(t, s);
      orvanemesh::tsspivot1(t, seg);
      p << ids({f.id(f.m.org(t)), f.id(f.m.dest(t))}) << " opp " << f.id(f.m.oppo(t)) << " nb "
        << corners(n.tet);
      if (s.shell) p << " sub " << ids({f.id(f.m.sorg(s)), f.id(f.m.sdest(s)), f.id(f.m.sapex(s))});
      if (seg.shell) p << " seg";
      parts.push_back(p.str());
    }
    std::sort(parts.begin(), parts.end());
    std::ostringstream o;
    o << "[" << corners(t.tet) << "]";
    for (auto &p : parts) o << " | " << p;
    out.push_back(o.str());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The handles flip41 takes for vertex P (-1: the infinite vertex) turned
// around its edge to D; false when P's star is not four tetrahedra there.
bool fliphandles(flipmesh &f, int p, int d, triface h[4]) {
  h[0] = triface();
  for (triface t : f.alltets())
    for (t.ver = 0; t.ver < 12 && !h[0].tet; t.ver++)
      if (f.id(f.m.org(t)) == p && f.id(f.m.dest(t)) == d) h[0] = t;
  if (!h[0].tet) return false;
  orvanemesh::facepivot(h[0], h[1]);
  orvanemesh::facepivot(h[1], h[2]);
  triface back;
  orvanemesh::facepivot(h[2], back);
  if (back.tet != h[0].tet) return false;
  h[3] = f.find(f.id(f.m.apex(h[0])), f.id(f.m.oppo(h[0])), f.id(f.m.oppo(h[1])), p);
  return h[3].tet != nullptr;
}

int stackdepth(orvanemesh &m) {
  int n = 0;
  while (m.lawsonstacktop) {
    badface *r = m.lawsonstacktop;
    m.lawsonstacktop = r->next;
    m.unmarkface(r->tetface);
    m.fliprecordpool->dealloc(r);
    n++;
  }
  return n;
}

struct flip41case {
  const char *name;
  std::vector<std::array<double, 3>> coords;
  std::vector<std::array<int, 4>> star, without;  // tetrahedra with and without p
  int p;
  std::vector<int> neighbours;
  int hulldrop;
};

const flip41case cases[] = {
    {"inside the mesh",
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {1, 1, 1}},
     {{4, 1, 2, 3}, {4, 0, 2, 3}, {4, 0, 1, 3}, {4, 0, 1, 2}},
     {{0, 1, 2, 3}},
     4,
     {0, 1, 2, 3},
     0},
    {"on the hull",
     {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, -3}, {1, 1, 1}},
     {{0, 1, 2, 4}, {0, 1, 2, 3}},
     {{0, 1, 2, 3}},
     4,
     {-1, 0, 1, 2},
     2},
};

TEST(flip41, RemovesAVertexOfDegreeFourFromEveryStartingEdge) {
  for (const flip41case &c : cases) {
    for (int d : c.neighbours) {
      SCOPED_TRACE(::testing::Message() << c.name << ", d = " << d);
      flipmesh f("Q", c.coords);
      f.build(c.star);
      ASSERT_EQ(f.check(true), "");
      triface h[4];
      ASSERT_TRUE(fliphandles(f, c.p, d, h));
      const int64_t hull = f.m.hullfacecount;
      const int want[4] = {f.id(f.m.org(h[3])), f.id(f.m.dest(h[3])), f.id(f.m.apex(h[3])), d};
      flipconstraints fc;
      fc.queuelevel = d == c.neighbours[0] ? 1 : 2;
      f.m.flip41(h, 1, &fc);
      EXPECT_EQ(f.m.flip41total, 1);
      EXPECT_EQ(f.m.hullfacecount, hull - c.hulldrop);
      EXPECT_EQ(f.m.pointtype(f.pts[c.p]), PT_UNUSED);
      EXPECT_EQ(f.m.unusedpointcount, 1);
      EXPECT_EQ(f.id(f.m.org(h[0])), want[0]);
      EXPECT_EQ(f.id(f.m.dest(h[0])), want[1]);
      EXPECT_EQ(f.id(f.m.apex(h[0])), want[2]);
      EXPECT_EQ(f.id(f.m.oppo(h[0])), want[3]);
      EXPECT_EQ(f.m.starttet, h[0]);
      EXPECT_EQ(stackdepth(f.m), fc.queuelevel == 1 ? 1 : 4);
      f.pts.erase(f.pts.begin() + c.p);  // no longer linked to a tetrahedron
      EXPECT_EQ(f.check(true), "");
      EXPECT_EQ(f.m.checkmesh(0), 0);
      flipmesh direct("Q", c.coords);
      direct.build(c.without);
      EXPECT_EQ(describe(f), describe(direct));
    }
  }
}

TEST(flip41, AtTheInfiniteVertexLeavesOneInteriorTetrahedron) {
  // A single tetrahedron: the infinite vertex has degree four. Its removal
  // closes the mesh by a second tetrahedron on the same corners.
  flipmesh f("Q", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}});
  f.build({{0, 1, 2, 3}});
  triface h[4];
  ASSERT_TRUE(fliphandles(f, -1, 0, h));
  flipconstraints fc;
  f.m.flip41(h, 1, &fc);
  EXPECT_EQ(f.m.hullfacecount, 0);
  EXPECT_EQ(f.m.unusedpointcount, 0);
  EXPECT_EQ(f.check(false), "");
  std::vector<triface> all = f.alltets();
  ASSERT_EQ(all.size(), 2u);
  for (triface t : all) {
    EXPECT_FALSE(f.m.ishulltet(t));
    for (t.ver = 0; t.ver < 4; t.ver++) {
      triface n;
      orvanemesh::fsym(t, n);
      EXPECT_NE(n.tet, t.tet);
    }
  }
}

// Links the subfaces S across their shared edges; a lone subface at an
// edge with a subsegment links to itself.
void linksubfaces(flipmesh &f, std::vector<face> s) {
  for (face &a : s) {
    for (int e = 0; e < 3; e++, f.m.snextself(a)) {
      bool linked = false;
      for (face b : s) {
        if (b.shell == a.shell) continue;
        for (b.shellver = 0; b.shellver < 6; b.shellver++) {
          if (f.m.sorg(b) == f.m.sdest(a) && f.m.sdest(b) == f.m.sorg(a)) {
            f.m.sbond1(a, b);
            linked = true;
          }
        }
      }
      if (!linked) f.m.sbond1(a, a);
    }
  }
}

// Subsegments on the edges x-y, y-z, z-x of the facet, bonded to the
// subfaces there.
void facetsegments(flipmesh &f, const std::vector<face> &subs, int x, int y, int z) {
  const int ends[3][2] = {{x, y}, {y, z}, {z, x}};
  for (const auto &e : ends) {
    triface t;
    for (triface u : f.alltets())
      for (u.ver = 0; u.ver < 12 && !t.tet; u.ver++)
        if (f.id(f.m.org(u)) == e[0] && f.id(f.m.dest(u)) == e[1]) t = u;
    face seg = f.addsegment(t);
    for (face s : subs)
      for (s.shellver = 0; s.shellver < 6; s.shellver++)
        if (f.m.sorg(s) == f.pts[e[0]] && f.m.sdest(s) == f.pts[e[1]]) f.m.ssbond(s, seg);
  }
}

// The subface on the face with corners A, B, C, bonded to both sides.
face facetsubface(flipmesh &f, int a, int b, int c) {
  for (triface t : f.alltets())
    for (t.ver = 0; t.ver < 12; t.ver++) {
      std::set<int> k = {f.id(f.m.org(t)), f.id(f.m.dest(t)), f.id(f.m.apex(t))};
      if (k == std::set<int>{a, b, c}) return f.addsubface(t);
    }
  return face();
}

TEST(flip41, AFacetVertexTakesItsThreeSubfacesAlong) {
  // p in the facet triangle x, y, z with segments on its sides; w above and
  // e below. p's star: the flat [x,y,z,p] and three tetrahedra up to w.
  // From [p,w] the facet is [a,b,c]; from [p,x], [p,y], [p,z] it is one
  // of the faces [a,b,d], [b,c,d], [c,a,d].
  enum { X, Y, Z, P, W, E };
  const std::vector<std::array<double, 3>> coords = {{0, 0, 0}, {6, 0, 0}, {0, 6, 0},
                                                     {2, 2, 0}, {2, 2, 4}, {2, 2, -4}};
  for (int d : {W, X, Y, Z}) {
    SCOPED_TRACE(::testing::Message() << "d = " << d);
    flipmesh f("pQ", coords);
    // Stored as the limit of p just above the plane, so the glue matches.
    std::array<int, 4> flat = {X, Y, Z, P};
    double above[3] = {2, 2, 1};
    if (orient3d(f.pts[X], f.pts[Y], f.pts[Z], above) > 0) std::swap(flat[0], flat[1]);
    f.build({flat, {P, X, Y, W}, {P, Y, Z, W}, {P, Z, X, W}, {X, Y, Z, E}});
    std::vector<face> subs = {facetsubface(f, P, X, Y), facetsubface(f, P, Y, Z),
                              facetsubface(f, P, Z, X)};
    facetsegments(f, subs, X, Y, Z);
    linksubfaces(f, subs);
    ASSERT_EQ(f.m.checkshells(), 0);
    triface h[4];
    ASSERT_TRUE(fliphandles(f, P, d, h));
    flipconstraints fc;
    f.m.flip41(h, 0, &fc);
    EXPECT_EQ(f.m.flip31total, 1);
    EXPECT_EQ(f.m.subfacepool->liveitems, 1);
    f.pts.erase(f.pts.begin() + P);
    EXPECT_EQ(f.check(true), "");
    EXPECT_EQ(f.m.checkmesh(0), 0);
    EXPECT_EQ(f.m.checkshells(), 0);

    flipmesh direct("pQ", coords);
    direct.build({{X, Y, Z, W}, {X, Y, Z, E}});
    std::vector<face> one = {facetsubface(direct, X, Y, Z)};
    facetsegments(direct, one, X, Y, Z);
    linksubfaces(direct, one);
    EXPECT_EQ(describe(f), describe(direct));
    // The subsegments name the new subface.
    f.m.subsegmentpool->traversalinit();
    for (shellface sg = f.m.shellfacetraverse(f.m.subsegmentpool); sg;
         sg = f.m.shellfacetraverse(f.m.subsegmentpool)) {
      face back;
      sdecode(sg[0], back);
      EXPECT_FALSE(orvanemesh::isdeadshell(back.shell));
    }
  }
}

}  // namespace
