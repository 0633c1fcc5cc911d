// optimizemesh_test.cpp: mesh optimisation in process on Delaunay meshes of
// perturbed lattices (full of slivers) and on the box with an inner facet:
// flips that lower the worst dihedral angles, sliver splits inside the
// volume and the splits refused across a facet, at the hull and on a
// segment, the switch rows by their -VV lines, and end to end on a
// reconstructed mesh and on a kept exterior read back without -c.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/splitbox.h"
#include "delaunay/delaunaycheck.h"
#include "frame/behavior.h"
#include "harness.h"
#include "predicates/predicates.h"

namespace {

// Tetrahedra whose largest dihedral angle exceeds DEGREES.
int above(orvanemesh &m, double degrees) {
  const double bound = std::cos(degrees / 180.0 * orvanemesh::PI);
  int n = 0;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet; tet = m.tetrahedrontraverse()) {
    point *c = reinterpret_cast<point *>(tet) + 4;
    double lo;
    m.tetalldihedral(c[0], c[1], c[2], c[3], nullptr, &lo, nullptr);
    n += lo < bound;
  }
  return n;
}

double volume(orvanemesh &m) {
  double v = 0;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet; tet = m.tetrahedrontraverse()) {
    point *c = reinterpret_cast<point *>(tet) + 4;
    v -= orient3d(c[0], c[1], c[2], c[3]) / 6.0;
  }
  return v;
}

std::string optimize(orvanemesh &m) { return captured([&] { m.optimizemesh(); }); }

bool has(const std::string &out, const std::string &line) {
  return out.find(line) != std::string::npos;
}

// The mesh left valid: exact orientation, convex hull, the volume, no mark.
void expectclean(orvanemesh &m, double vol) {
  // The exact check knows the vertices of point sets only: split points
  // pass as such.
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p; p = m.pointtraverse())
    if (m.pointtype(p) == PT_VOLSTEINER) m.setpointtype(p, PT_VOLUME);
  EXPECT_EQ(dtest::checkdelaunay(m, false).failure, "");
  EXPECT_NEAR(volume(m), vol, 1e-9 * vol);
  EXPECT_EQ(m.unflippablefaces->objectcount, 0);
  EXPECT_EQ(m.badtetpool, nullptr);
  EXPECT_EQ(captured([&] { EXPECT_EQ(m.checkmesh(0), 0); }).find("!!"), std::string::npos);
}

}  // namespace

// Flips only (-O2/1), then every sub-stage (-O2/7), on a lattice perturbed
// into slivers (-q keeps the default bound of 165 degrees): fewer tetrahedra above 165 degrees, none more above 179.
TEST(optimizemesh, LowersTheLargestDihedralAngles) {
  struct Case {
    const char *switches;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"QVVqO2/1",
       {"  Optimization level  = 2.\n", "  Optimization scheme = 1.\n",
        "  Number of iteration = 3.\n", "  Min_Max dihed angle = 165.\n",
        "    Improving mesh qualiy by flips [1]#:  ", "    Removed ", "  Removed "}},
      {"QVVqO2/7",
       {"  Optimization scheme = 7.\n", "    Improving mesh quality by smoothing [0]#:  ",
        "    Splitting bad quality tets [0]#:  "}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.switches);
    dtest::built d(dtest::neardegenerate(5, 0.02, 3), c.switches);
    orvanemesh &m = *d.m;
    const int bad = above(m, 165), flat = above(m, 179);
    const double vol = volume(m);
    ASSERT_GT(bad, 0);
    const std::string out = optimize(m);
    EXPECT_TRUE(has(out, "Optimizing mesh...\n") == false);  // -Q
    for (const std::string &l : c.lines) EXPECT_TRUE(has(out, l)) << l << "\n" << out;
    EXPECT_LT(above(m, 165), bad) << out;
    EXPECT_LE(above(m, 179), flat) << out;
    expectclean(m, vol);
  }
}

// Switch rows read from the -VV lines.
TEST(optimizemesh, SwitchRows) {
  struct Case {
    const char *name, *switches;
    std::function<void(orvanemesh &)> prepare;
    std::vector<std::string> want, unwanted;
  };
  const Case cases[] = {
      {"level 1 tries link level 1 only", "QVVqO1/1", nullptr,
       {"  Number of iteration = 1.\n", "    Improving mesh qualiy by flips [1]#:  "},
       {"by flips [2]"}},
      {"flips only leave the rest", "QVVqO2/1", nullptr, {"bad tets remained.\n"},
       {"smoothing", "Splitting"}},
      {"no Steiner point left", "QVVqO2/5", [](orvanemesh &m) { m.steinerbudget = 0; }, {},
       {"Split "}},
      {"exterior tetrahedra of -c", "QVVpcAq",
       [](orvanemesh &m) {
         m.tetpool->traversalinit();
         for (tetrahedron t = m.tetrahedrontraverse(); t; t = m.tetrahedrontraverse())
           m.settetattribute(t, m.tetattribcount - 1, -1.0);
       },
       {"    Improving mesh qualiy by flips [1]#:  0.\n"}, {"\n  Removed "}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    dtest::built d(dtest::neardegenerate(5, 0.02, 3), c.switches);
    orvanemesh &m = *d.m;
    if (c.prepare) c.prepare(m);
    const double vol = volume(m);
    const int64_t points = m.pointpool->liveitems;
    const std::string out = optimize(m);
    for (const std::string &l : c.want) EXPECT_TRUE(has(out, l)) << l << "\n" << out;
    for (const std::string &l : c.unwanted) EXPECT_FALSE(has(out, l)) << l << "\n" << out;
    if (m.steinerbudget == 0) {
      EXPECT_EQ(m.pointpool->liveitems, points);
    }
    expectclean(m, vol);
  }
}

// A sliver inside the volume is split: its ring of n tetrahedra gives way
// to 2n on the new point, each positively shaped and with a largest
// dihedral angle below the sliver's.
TEST(optimizemesh, SplitsASliverInsideTheVolume) {
  dtest::built d(dtest::neardegenerate(5, 0.02, 3), "Q");
  orvanemesh &m = *d.m;
  const double vol = volume(m);
  const double bound = std::cos(175.0 / 180.0 * orvanemesh::PI);
  std::vector<tetrahedron> slivers;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet; tet = m.tetrahedrontraverse()) {
    point *c = reinterpret_cast<point *>(tet) + 4;
    double lo;
    m.tetalldihedral(c[0], c[1], c[2], c[3], nullptr, &lo, nullptr);
    if (lo < bound) slivers.push_back(tet);
  }
  int split = 0;
  for (tetrahedron tet : slivers) {
    if (m.isdeadtet(tet)) continue;
    point *c = reinterpret_cast<point *>(tet) + 4;
    double cosines[6], lo;
    m.tetalldihedral(c[0], c[1], c[2], c[3], cosines, &lo, nullptr);
    for (int e = 0; e < 6; e++) {
      if (cosines[e] != lo) continue;
      triface h(tet, orvanemesh::edge2ver[e]), edge;
      orvanemesh::edestoppo(h, edge);
      int n = 0;
      triface w = edge;
      do {
        n++;
        orvanemesh::facepivotself(w);
      } while (w.tet != edge.tet);
      const int64_t before = m.pointpool->liveitems;
      if (m.splitsliver(h, lo, 0) != 1) break;
      split++;
      ASSERT_EQ(m.pointpool->liveitems, before + 1);
      point p = nullptr;
      m.pointpool->traversalinit();
      for (point q = m.pointtraverse(); q; q = m.pointtraverse())
        if (m.pointtype(q) == PT_VOLSTEINER) p = q;
      ASSERT_NE(p, nullptr);
      m.cavitytets->restart();
      EXPECT_EQ(m.getvertexstar(1, p, m.cavitytets, nullptr, nullptr), 2 * n);
      for (int64_t k = 0; k < m.cavitytets->objectcount; k++) {
        triface t = *static_cast<triface *>(m.cavitytets->fastlookup(k));
        point *q = reinterpret_cast<point *>(t.tet) + 4;
        EXPECT_LT(orient3d(q[0], q[1], q[2], q[3]), 0);
        double tlo;
        m.tetalldihedral(q[0], q[1], q[2], q[3], nullptr, &tlo, nullptr);
        EXPECT_GT(tlo, lo);
      }
      m.cavitytets->restart();
      break;
    }
    if (split > 0) break;
  }
  EXPECT_EQ(split, 1);
  EXPECT_EQ(m.steinersinside, 1);
  expectclean(m, vol);
}

// Splits refused: the edge inside the inner facet (both ring tetrahedra at
// its subfaces would join the cavity and pierce the facet), an edge on the
// hull, and a segment.
TEST(optimizemesh, RefusesSplitsAcrossTheSurface) {
  struct Case {
    const char *name;
    int a, b;  // the edge to split, as box points
  };
  const Case cases[] = {
      {"inside the inner facet", boxpoint(1, 0, 0), boxpoint(1, 1, 1)},
      {"diagonal of a box side", boxpoint(0, 0, 0), boxpoint(0, 1, 1)},
      {"segment", boxpoint(0, 0, 0), boxpoint(0, 1, 0)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    splitbox box("pQ");
    triface edge;
    ASSERT_TRUE(box.m.getedge(box.pts[c.a], box.pts[c.b], &edge));
    triface h, back;
    orvanemesh::edestoppo(edge, h);  // its opposite edge is the one to split
    orvanemesh::edestoppo(h, back);
    point o = box.m.org(back), d = box.m.dest(back);
    ASSERT_TRUE((o == box.pts[c.a] && d == box.pts[c.b]) || (o == box.pts[c.b] && d == box.pts[c.a]));
    const int64_t points = box.m.pointpool->liveitems, tets = box.m.tetpool->liveitems;
    EXPECT_EQ(box.m.splitsliver(h, std::cos(179.0 / 180.0 * orvanemesh::PI), 0), 0);
    EXPECT_EQ(box.m.pointpool->liveitems, points);
    EXPECT_EQ(box.m.tetpool->liveitems, tets);
    EXPECT_EQ(box.m.cavityoldtets->objectcount, 0);
    EXPECT_EQ(box.m.cavitytets->objectcount, 0);
    EXPECT_EQ(box.checkall(), 0);
  }
}

// A mesh reconstructed (-rq) from the tetrahedra of a sliver-rich Delaunay
// mesh, with subfaces on its hull: every sub-stage runs, and the surface
// and the volume stay.
TEST(optimizemesh, ReconstructedMeshKeepsItsSurface) {
  const std::vector<dtest::pt> pts = dtest::neardegenerate(5, 0.02, 3);
  std::set<std::array<int, 4>> tets;
  {
    dtest::built d(pts, "Q");
    tets = dtest::tetset(*d.m);
  }
  orvanebehavior b;
  orvaneio in;
  in.firstnumber = 1;
  dtest::setinput(b, in, "rqQVVO2/7", pts);
  in.numberoftetrahedra = static_cast<int>(tets.size());
  in.numberofcorners = 4;
  in.tetrahedronlist = new int[4 * tets.size()];
  int k = 0;
  for (const auto &t : tets)
    for (int c : t) in.tetrahedronlist[k++] = c;
  orvanemesh m(&b, &in, nullptr);
  m.initializepools();
  m.transfernodes();
  const double grow = 2.0 * m.bboxdiagonal;
  exactinit(0, b.noexact, b.nostaticfilter, m.bboxxmax - m.bboxxmin + grow,
            m.bboxymax - m.bboxymin + grow, m.bboxzmax - m.bboxzmin + grow);
  captured([&] { m.reconstructmesh(); });
  const int64_t subfaces = m.subfacepool->liveitems;
  ASSERT_GT(subfaces, 0);
  const int bad = above(m, 165);
  const double vol = volume(m);
  const std::string out = optimize(m);
  EXPECT_TRUE(has(out, "Optimizing mesh...") == false);
  EXPECT_TRUE(has(out, "    Improving mesh qualiy by flips [1]#:  ")) << out;
  EXPECT_LT(above(m, 165), bad) << out;
  EXPECT_EQ(m.subfacepool->liveitems, subfaces);
  EXPECT_NEAR(volume(m), vol, 1e-9 * vol);
  int problems = 0;
  captured([&] { problems = m.checkmesh(0) + m.checkshells(); });
  EXPECT_EQ(problems, 0);
  EXPECT_EQ(m.unflippablefaces->objectcount, 0);
}

namespace {

// Tetrahedra of the node and ele files of BASE in DIR whose largest
// dihedral angle exceeds DEGREES.
int fileabove(const std::string &dir, const std::string &base, double degrees) {
  std::istringstream nodes(harness::readfile(dir, base + ".node"));
  std::istringstream eles(harness::readfile(dir, base + ".ele"));
  int n, dim, attrs, marks;
  nodes >> n >> dim >> attrs >> marks;
  std::vector<std::array<double, 3>> p(n + 1);
  for (int i = 0; i < n; i++) {
    int k;
    nodes >> k;
    nodes >> p[k][0] >> p[k][1] >> p[k][2];
    for (int a = 0; a < attrs + marks; a++) {
      double skip;
      nodes >> skip;
    }
  }
  int t, corners, tattrs;
  eles >> t >> corners >> tattrs;
  const double bound = std::cos(degrees / 180.0 * orvanemesh::PI);
  int count = 0;
  for (int i = 0; i < t; i++) {
    int k, c[4];
    eles >> k >> c[0] >> c[1] >> c[2] >> c[3];
    for (int a = 0; a < tattrs; a++) {
      double skip;
      eles >> skip;
    }
    // Outward face normals; the dihedral cosine at an edge is -n_i . n_j.
    double nrm[4][3];
    for (int f = 0; f < 4; f++) {
      const double *a = p[c[(f + 1) % 4]].data(), *b = p[c[(f + 2) % 4]].data(),
                   *d = p[c[(f + 3) % 4]].data(), *o = p[c[f]].data();
      double u[3], v[3], w[3];
      for (int j = 0; j < 3; j++) u[j] = b[j] - a[j], v[j] = d[j] - a[j], w[j] = o[j] - a[j];
      double x[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      const double side = x[0] * w[0] + x[1] * w[1] + x[2] * w[2];
      const double len = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
      for (int j = 0; j < 3; j++) nrm[f][j] = (side > 0 ? -x[j] : x[j]) / len;
    }
    double lo = 1.0;
    for (int f = 0; f < 4; f++)
      for (int g = f + 1; g < 4; g++)
        lo = std::min(lo, -(nrm[f][0] * nrm[g][0] + nrm[f][1] * nrm[g][1] + nrm[f][2] * nrm[g][2]));
    count += lo < bound;
  }
  return count;
}

}  // namespace

// End to end: -ri reconstructs a mesh of a nearly exact lattice, inserts two
// points and optimises (-i turns -O2 on; without -q the bound is 179.999
// degrees): fewer such tetrahedra are written, and -C finds the mesh sound.
TEST(optimizemesh, EndToEndOnAReconstructedMesh) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "lat.node", dtest::nodefile(dtest::neardegenerate(4, 2e-5, 3)));
  ASSERT_EQ(harness::runorvane(dir, "-Q lat.node").status, 0);
  harness::writefile(dir, "lat.1.a.node", "2 3 0 0\n1 1.5 1.5 1.5\n2 1.4 0.6 2.3\n");
  const harness::runresult r = harness::runorvane(dir, "-riCVV lat.1");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const char *l : {"Optimizing mesh...\n", "  Min_Max dihed angle = 179.999.\n",
                        "    Improving mesh qualiy by flips [1]#:  ", "Optimization seconds:  ",
                        "  In my studied opinion, the mesh appears to be consistent.\n",
                        "  Mesh boundaries connected correctly.\n"})
    EXPECT_TRUE(has(r.out, l)) << l << "\n" << r.out;
  EXPECT_FALSE(has(r.out, "!!")) << r.out;
  const int before = fileabove(dir, "lat.1", 179.999), after = fileabove(dir, "lat.2", 179.999);
  EXPECT_GT(before, 0);
  EXPECT_LT(after, before);
}

// End to end after refinement (-rq): the refined cube of the examples has
// fewer tetrahedra above 165 degrees with -O2 than with -O0, none above 179.
TEST(optimizemesh, EndToEndAfterRefinement) {
  int above165[2] = {0, 0}, above179[2] = {0, 0};
  for (int level : {0, 2}) {
    SCOPED_TRACE(::testing::Message() << "-O" << level);
    const std::string dir = harness::tempdir();
    harness::writefile(dir, "cube.node", harness::readfile(ORVANE_EXAMPLES, "cube.node"));
    ASSERT_EQ(harness::runorvane(dir, "-Q cube.node").status, 0);
    const harness::runresult r =
        harness::runorvane(dir, "-rq1.414a0.001CVO" + std::to_string(level) + " cube.1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r.out, "  In my studied opinion, the mesh appears to be consistent.\n")) << r.out;
    EXPECT_FALSE(has(r.out, "!!")) << r.out;
    EXPECT_EQ(has(r.out, "Optimizing mesh...\n"), level > 0);
    above165[level / 2] = fileabove(dir, "cube.2", 165);
    above179[level / 2] = fileabove(dir, "cube.2", 179);
  }
  EXPECT_LT(above165[1], above165[0]);
  EXPECT_EQ(above179[1], 0);
}

namespace {

// The unit cube's surface as an OFF file, each side an N x N grid of
// triangle pairs, with the side x = 0 bulged outwards by BUMP at its
// middle (a sine bump, zero on its rim).
std::string bentbox(int n, double bump) {
  std::map<std::array<int, 3>, int> index;
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 3>> faces;
  for (int ax = 0; ax < 3; ax++) {
    const int a1 = (ax + 1) % 3, a2 = (ax + 2) % 3;
    for (int s = 0; s < 2; s++) {
      std::vector<std::vector<int>> id(n + 1, std::vector<int>(n + 1));
      for (int i = 0; i <= n; i++) {
        for (int j = 0; j <= n; j++) {
          std::array<int, 3> key;
          key[ax] = s * n, key[a1] = i, key[a2] = j;
          auto it = index.find(key);
          if (it == index.end()) {
            std::array<double, 3> c;
            c[ax] = s, c[a1] = static_cast<double>(i) / n, c[a2] = static_cast<double>(j) / n;
            if (ax == 0 && s == 0 && i > 0 && i < n && j > 0 && j < n)
              c[0] -= bump * std::sin(orvanemesh::PI * c[1]) * std::sin(orvanemesh::PI * c[2]);
            it = index.emplace(key, static_cast<int>(points.size())).first;
            points.push_back(c);
          }
          id[i][j] = it->second;
        }
      }
      for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
          const int a = id[i][j], b = id[i + 1][j], c = id[i + 1][j + 1], d = id[i][j + 1];
          if (s == 1) {
            faces.push_back({a, b, c});
            faces.push_back({a, c, d});
          } else {
            faces.push_back({a, c, b});
            faces.push_back({a, d, c});
          }
        }
      }
    }
  }
  std::string off =
      "OFF\n" + std::to_string(points.size()) + " " + std::to_string(faces.size()) + " 0\n";
  char line[96];
  for (const auto &p : points) {
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p[0], p[1], p[2]);
    off += line;
  }
  for (const auto &f : faces) {
    std::snprintf(line, sizeof line, "3 %d %d %d\n", f[0], f[1], f[2]);
    off += line;
  }
  return off;
}

}  // namespace

// A mesh written with -c read back without it: the kept exterior is a
// layer of flat tetrahedra between two sheets of subfaces a hair apart.
// Edge removal in optimisation there once reverted a failed sequence into
// a star whose faces held subfaces the undo could not carry, and crashed.
TEST(optimizemesh, EndToEndOnAKeptHullReadBack) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "bent.off", bentbox(5, 1e-4));
  ASSERT_EQ(harness::runorvane(dir, "-pcQ bent.off").status, 0);
  const harness::runresult r = harness::runorvane(dir, "-rqC bent.1");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "Optimizing mesh...\n")) << r.out;
  EXPECT_TRUE(has(r.out, "  In my studied opinion, the mesh appears to be consistent.\n")) << r.out;
  EXPECT_TRUE(has(r.out, "  Mesh boundaries connected correctly.\n")) << r.out;
  EXPECT_FALSE(has(r.out, "!!")) << r.out;
}
