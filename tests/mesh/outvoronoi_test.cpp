// outvoronoi_test.cpp: the Voronoi files of small point sets checked for
// consistency against the mesh written beside them: vertices equidistant
// from their tetrahedron's corners, rays pointing out through hull faces,
// facets held by the cells they name, and the numbering switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "mesh/meshfixture.h"
#include "predicates/predicates.h"

namespace {

typedef std::array<double, 3> vec;

// The numeric rows of a file after its header line, "#" lines skipped.
std::vector<std::vector<double>> rows(const std::string &text) {
  std::vector<std::vector<double>> out;
  std::vector<std::string> ls = harness::lines(text);
  for (size_t i = 1; i < ls.size(); i++) {
    if (ls[i].empty() || ls[i][0] == '#') continue;
    std::istringstream in(ls[i]);
    std::vector<double> r;
    for (double x; in >> x;) r.push_back(x);
    out.push_back(r);
  }
  return out;
}

double dist(const vec &a, const vec &b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

struct voronoifiles {
  std::map<int, vec> points, vertices;
  std::vector<std::array<int, 4>> tets;  // corner numbers, in element order
  std::vector<std::vector<double>> edges, facets, cells;
  int first = 1;

  voronoifiles(const std::string &dir, const std::string &base) {
    for (const auto &r : rows(harness::readfile(dir, base + ".node"))) points[(int)r[0]] = {r[1], r[2], r[3]};
    auto ele = rows(harness::readfile(dir, base + ".ele"));
    for (const auto &r : ele) tets.push_back({(int)r[1], (int)r[2], (int)r[3], (int)r[4]});
    for (const auto &r : rows(harness::readfile(dir, base + ".v.node"))) vertices[(int)r[0]] = {r[1], r[2], r[3]};
    edges = rows(harness::readfile(dir, base + ".v.edge"));
    facets = rows(harness::readfile(dir, base + ".v.face"));
    cells = rows(harness::readfile(dir, base + ".v.cell"));
    if (!ele.empty()) first = (int)ele[0][0];
  }

  // Every check the diagram must pass, for the unweighted Voronoi diagram.
  void expectconsistent() {
    ASSERT_EQ(vertices.size(), tets.size());
    for (size_t k = 0; k < tets.size(); k++) {  // vertex k is tetrahedron k's circumcentre
      const vec &c = vertices[first + (int)k];
      double r0 = dist(c, points[tets[k][0]]);
      for (int i = 1; i < 4; i++) EXPECT_NEAR(dist(c, points[tets[k][i]]), r0, 1e-6 * (1 + r0)) << k;
    }
    for (const auto &e : edges) {
      if (e[2] != -1) continue;
      vec d = {e[3], e[4], e[5]};
      EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 1.0, 1e-5);
      // Some face of the ray's tetrahedron has d as its outward normal and
      // every point on or behind it: the ray leaves through a hull face.
      const auto &t = tets[(int)e[1] - first];
      bool through = false;
      for (int skip = 0; skip < 4 && !through; skip++) {
        vec f[3];
        for (int i = 0, j = 0; i < 4; i++)
          if (i != skip) f[j++] = points[t[i]];
        vec u = {f[1][0] - f[0][0], f[1][1] - f[0][1], f[1][2] - f[0][2]};
        vec v = {f[2][0] - f[0][0], f[2][1] - f[0][1], f[2][2] - f[0][2]};
        vec n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len == 0) continue;
        double dot = (n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) / len;
        if (std::fabs(dot) < 1 - 1e-5) continue;
        bool behind = true;
        for (const auto &p : points) {
          const vec &q = p.second;
          double s = d[0] * (q[0] - f[0][0]) + d[1] * (q[1] - f[0][1]) + d[2] * (q[2] - f[0][2]);
          if (s > 1e-5 * (1 + dist(q, f[0]))) behind = false;  // rays are printed to 6 digits
        }
        through = behind;
      }
      EXPECT_TRUE(through) << "ray of Voronoi edge " << e[0];
    }
    // Each facet is listed by the two cells it names, and only by them.
    std::map<int, std::set<int>> cellsof;
    for (const auto &c : cells)
      for (size_t i = 2; i < c.size(); i++)
        if (c[i] != -1) cellsof[(int)c[i]].insert((int)c[0]);
    ASSERT_FALSE(facets.empty());
    for (const auto &f : facets) {
      EXPECT_EQ(cellsof[(int)f[0]], (std::set<int>{(int)f[1], (int)f[2]})) << "facet " << f[0];
      EXPECT_EQ((int)f[3], (int)f.size() - 4);
    }
    for (const auto &c : cells) EXPECT_EQ((int)c[1] + 2, (int)c.size()) << "cell " << c[0];
    // A facet lists the Voronoi edges around its mesh edge in order: each
    // shares a Voronoi vertex with the next, round the cycle for an interior
    // edge; a hull edge's list ends in its single -1.
    std::map<int, std::pair<int, int>> ends;
    for (const auto &e : edges) ends[(int)e[0]] = {(int)e[1], (int)e[2]};
    auto share = [&](int a, int b) {
      auto x = ends[a], y = ends[b];
      return x.first == y.first || x.first == y.second || (x.second != -1 && (x.second == y.first || x.second == y.second));
    };
    // Cells are numbered over the tetrahedra's corners in point order, so a
    // facet's cells give its mesh edge; each Voronoi edge it lists is the
    // dual of a face on that edge: both its tetrahedra hold both ends.
    std::set<int> cornerset;
    for (const auto &t : tets) cornerset.insert(t.begin(), t.end());
    std::vector<int> pointofcell(cornerset.begin(), cornerset.end());
    auto holds = [&](int vertex, int p) {
      const auto &t = tets[vertex - first];
      return std::find(t.begin(), t.end(), p) != t.end();
    };
    for (const auto &f : facets) {
      int p = pointofcell[(int)f[1] - first], q = pointofcell[(int)f[2] - first];
      for (size_t i = 4; i < f.size(); i++) {
        if (f[i] == -1) continue;
        std::pair<int, int> e = ends[(int)f[i]];
        EXPECT_TRUE(holds(e.first, p) && holds(e.first, q)) << "facet " << f[0] << " edge " << f[i];
        if (e.second != -1) {
          EXPECT_TRUE(holds(e.second, p) && holds(e.second, q)) << "facet " << f[0];
        }
      }
    }
    for (const auto &f : facets) {
      std::vector<int> list(f.begin() + 4, f.end());
      bool hull = list.back() == -1;
      if (hull) list.pop_back();
      for (int x : list) EXPECT_NE(x, -1) << "facet " << f[0];
      for (size_t i = 0; i + 1 < list.size(); i++) EXPECT_TRUE(share(list[i], list[i + 1])) << "facet " << f[0];
      if (!hull) {
        EXPECT_TRUE(share(list.back(), list.front())) << "facet " << f[0];
      }
    }
  }
};

struct pointset {
  const char *name;
  std::string node;
  int tets, rays;
};

std::string nodefile(const std::vector<vec> &pts) {
  std::ostringstream s;
  s << pts.size() << " 3 0 0\n";
  for (size_t i = 0; i < pts.size(); i++) s << i + 1 << " " << pts[i][0] << " " << pts[i][1] << " " << pts[i][2] << "\n";
  return s.str();
}

// The 3 x 3 x 3 integer lattice: cospherical everywhere, so every Voronoi
// vertex is shared by several tetrahedra.
std::string lattice() {
  std::vector<vec> pts;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      for (int k = 0; k < 3; k++) pts.push_back({(double)i, (double)j, (double)k});
  return nodefile(pts);
}

TEST(outvoronoi, consistentdiagrams) {
  const pointset sets[] = {
      {"one tetrahedron", nodefile({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), 1, 4},
      {"bipyramid", nodefile({{0, 0, 0}, {2, 0, 0}, {0.7, 1.9, 0}, {0.8, 0.6, 1.5}, {0.9, 0.5, -1.3}}), 2, 6},
      {"lattice", lattice(), -1, -1}};
  for (const pointset &s : sets) {
    SCOPED_TRACE(s.name);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "p.node", s.node);
    harness::runresult r = harness::runorvane(dir, "-Qv p.node");
    ASSERT_EQ(r.status, 0) << r.out;
    voronoifiles v(dir, "p.1");
    v.expectconsistent();
    if (s.tets < 0) continue;
    EXPECT_EQ((int)v.tets.size(), s.tets);
    int rays = 0;
    for (const auto &e : v.edges) rays += e[2] == -1;
    EXPECT_EQ(rays, s.rays);
  }
}

// A single tetrahedron: six facets of three entries ending in -1, four
// unbounded cells of three facets and -1.
TEST(outvoronoi, singletetrahedronlayout) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "p.node", nodefile({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  ASSERT_EQ(harness::runorvane(dir, "-Qv p.node").status, 0);
  voronoifiles v(dir, "p.1");
  ASSERT_EQ(v.facets.size(), 6u);
  for (const auto &f : v.facets) {
    EXPECT_EQ(f[3], 3);
    EXPECT_EQ(f.back(), -1);
  }
  ASSERT_EQ(v.cells.size(), 4u);
  for (const auto &c : v.cells) {
    EXPECT_EQ(c[1], 4);  // three vertices and the infinite one
    EXPECT_EQ(c.back(), -1);
  }
  std::vector<std::string> lines = harness::lines(harness::readfile(dir, "p.1.v.edge"));
  EXPECT_EQ(lines[0], "4  0");
  EXPECT_EQ(lines.back().rfind("# Generated by", 0), 0u);
}

// Cells are numbered once, in point order, and the facets use those numbers:
// with -J a duplicate point keeps its number but gets no cell. With -z every
// number starts at 0.
TEST(outvoronoi, cellnumbersandswitches) {
  struct run {
    const char *name, *switches;
    int first, cells;
  };
  const run runs[] = {{"plain", "-Qv", 1, 5}, {"kept duplicate", "-QvJ", 1, 5}, {"zero based", "-Qvz", 0, 5}};
  for (const run &r : runs) {
    SCOPED_TRACE(r.name);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "p.node",
                       nodefile({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0.7, 1.9, 0}, {0.8, 0.6, 1.5}, {0.9, 0.5, -1.3}}));
    harness::runresult res = harness::runorvane(dir, std::string(r.switches) + " p.node");
    ASSERT_EQ(res.status, 0) << res.out;
    voronoifiles v(dir, "p.1");
    ASSERT_EQ((int)v.cells.size(), r.cells);
    EXPECT_EQ((int)v.cells[0][0], r.first);
    EXPECT_EQ((int)v.facets[0][0], r.first);
    EXPECT_EQ((int)v.edges[0][0], r.first);
    EXPECT_EQ(std::stoi(harness::lines(harness::readfile(dir, "p.1.v.cell"))[0]), r.cells);
    for (const auto &f : v.facets) {
      EXPECT_GE(f[1], r.first);
      EXPECT_LT(f[1], r.first + r.cells);
      EXPECT_GE(f[2], r.first);
      EXPECT_LT(f[2], r.first + r.cells);
    }
    v.expectconsistent();
  }
}

// With -w the vertices are orthocentres (equal power distance to the
// corners) and a non-regular point gets no cell.
TEST(outvoronoi, powerdiagram) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "p.node",
                     "6 3 1 0\n1 0 0 0 0\n2 2 0 0 0.5\n3 0.7 1.9 0 0\n4 0.8 0.6 1.5 0.25\n"
                     "5 0.9 0.5 -1.3 0\n6 0.8 0.7 0.1 -4\n");
  harness::runresult r = harness::runorvane(dir, "-Qvw p.node");
  ASSERT_EQ(r.status, 0) << r.out;
  voronoifiles v(dir, "p.1");
  std::map<int, double> weight;
  for (const auto &row : rows(harness::readfile(dir, "p.node"))) weight[(int)row[0]] = row[4];
  std::vector<vec> original;
  for (const auto &row : rows(harness::readfile(dir, "p.node"))) original.push_back({row[1], row[2], row[3]});
  for (size_t k = 0; k < v.tets.size(); k++) {
    const vec &c = v.vertices[v.first + (int)k];
    auto power = [&](int n) {
      const vec &p = v.points[n];
      int id = 0;
      for (size_t i = 0; i < original.size(); i++)
        if (original[i] == p) id = (int)i + 1;
      return dist(c, p) * dist(c, p) - weight[id];
    };
    for (int i = 1; i < 4; i++) EXPECT_NEAR(power(v.tets[k][i]), power(v.tets[k][0]), 1e-6);
  }
  EXPECT_EQ(v.cells.size(), 5u);
  EXPECT_EQ(std::stoi(harness::lines(harness::readfile(dir, "p.1.v.cell"))[0]), 5);
  std::map<int, std::set<int>> cellsof;
  for (const auto &c : v.cells)
    for (size_t i = 2; i < c.size(); i++)
      if (c[i] != -1) cellsof[(int)c[i]].insert((int)c[0]);
  for (const auto &f : v.facets) EXPECT_EQ(cellsof[(int)f[0]], (std::set<int>{(int)f[1], (int)f[2]}));
}

// The container receives what the files show.
TEST(outvoronoi, containermatchesfiles) {
  meshfixture f("Qv");
  f.in.numberofpoints = 5;
  f.setup();
  f.twotets();
  std::string dir = harness::tempdir();
  f.outputto(dir);
  f.m.outvoronoi(nullptr);
  orvaneio out;
  f.b.quiet = 0;
  fflush(stdout);
  testing::internal::CaptureStdout();
  f.m.outvoronoi(&out);
  fflush(stdout);
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said, "Writing Voronoi vertices.\nWriting Voronoi edges.\nWriting Voronoi faces.\nWriting Voronoi cells.\n");
  auto vnode = rows(harness::readfile(dir, "mesh.v.node"));
  auto vedge = rows(harness::readfile(dir, "mesh.v.edge"));
  auto vface = rows(harness::readfile(dir, "mesh.v.face"));
  auto vcell = rows(harness::readfile(dir, "mesh.v.cell"));
  ASSERT_EQ(out.numberofvoronoipoints, (int)vnode.size());
  for (size_t i = 0; i < vnode.size(); i++)
    for (int k = 0; k < 3; k++) EXPECT_NEAR(out.voronoipointlist[3 * i + k], vnode[i][1 + k], 1e-7);
  ASSERT_EQ(out.numberofvoronoiedges, (int)vedge.size());
  for (size_t i = 0; i < vedge.size(); i++) {
    EXPECT_EQ(out.voronoiedgelist[i].vertex1, vedge[i][1]);
    EXPECT_EQ(out.voronoiedgelist[i].vertex2, vedge[i][2]);
    for (int k = 0; k < 3 && vedge[i][2] == -1; k++) {
      EXPECT_NEAR(out.voronoiedgelist[i].raydirection[k], vedge[i][3 + k], 1e-5);
    }
  }
  ASSERT_EQ(out.numberofvoronoifacets, (int)vface.size());
  for (size_t i = 0; i < vface.size(); i++) {
    EXPECT_EQ(out.voronoifacetlist[i].cell1, vface[i][1]);
    EXPECT_EQ(out.voronoifacetlist[i].cell2, vface[i][2]);
    for (size_t k = 3; k < vface[i].size(); k++) EXPECT_EQ(out.voronoifacetlist[i].edgeindexlist[k - 3], vface[i][k]);
  }
  ASSERT_EQ(out.numberofvoronoicells, (int)vcell.size());
  for (size_t i = 0; i < vcell.size(); i++)
    for (size_t k = 1; k < vcell[i].size(); k++) EXPECT_EQ(out.voronoicelllist[i][k - 1], vcell[i][k]);
  // No mark is left on any tetrahedron.
  f.m.tetpool->traversalinit();
  for (tetrahedron t = f.m.alltetrahedrontraverse(); t != nullptr; t = f.m.alltetrahedrontraverse())
    EXPECT_EQ(f.m.tetflags(t), 0);
}

}  // namespace
