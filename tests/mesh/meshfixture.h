// meshfixture.h: a mesh object set up in the test process from a switch
// string, with an input container the test may fill first, for the tests of
// the mesh store and the mesh writers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

struct meshfixture {
  orvanebehavior b;
  orvaneio in;
  orvanemesh m;

  // Parses SWITCHES (no leading '-') in library form; the mesh is not set up.
  explicit meshfixture(const std::string &switches) {
    std::vector<char> text(switches.begin(), switches.end());
    text.push_back('\0');
    char *argv[1] = {text.data()};
    b.parse_commandline(0, argv);
    m.behavior = &b;
    m.input = &in;
  }
  void setup() { m.initializepools(); }

  // Files go to DIR/mesh.*.
  void outputto(const std::string &dir) {
    std::snprintf(b.outfilename, sizeof b.outfilename, "%s/mesh", dir.c_str());
  }

  // Four corner points a, b, c, d of a unit tetrahedron and a fifth point e
  // beyond its face b, c, d.
  std::vector<point> fivepoints() {
    return {addpoint(0, 0, 0), addpoint(1, 0, 0), addpoint(0, 1, 0), addpoint(0, 0, 1), addpoint(1, 1, 1)};
  }
  // One tetrahedron with its four hull tetrahedra.
  std::vector<triface> onetet() {
    std::vector<point> p = fivepoints();
    m.setpointtype(p[4], PT_UNUSED);
    m.unusedpointcount++;
    return buildtets(p, {{0, 1, 2, 3}});
  }
  // Four tetrahedra around the interior edge from (0, 0, -1) to (0, 0, 1),
  // filling an octahedron: 13 edges, 12 of them on the hull.
  std::vector<triface> octahedron() {
    std::vector<point> p = {addpoint(0, 0, -1), addpoint(0, 0, 1), addpoint(1, 0, 0),
                            addpoint(0, 1, 0),  addpoint(-1, 0, 0), addpoint(0, -1, 0)};
    std::vector<std::array<int, 4>> tets;
    for (int i = 0; i < 4; i++) tets.push_back({0, 1, 2 + i, 2 + (i + 1) % 4});
    for (auto &c : tets)
      if (orient(p[c[0]], p[c[1]], p[c[2]], p[c[3]]) > 0) std::swap(c[0], c[1]);
    return buildtets(p, tets);
  }
  // The orientation determinant, exact for the small integers used here.
  static double orient(point a, point b, point c, point d) {
    double u[3], v[3], w[3];
    for (int i = 0; i < 3; i++) { u[i] = a[i] - d[i]; v[i] = b[i] - d[i]; w[i] = c[i] - d[i]; }
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) + u[2] * (v[0] * w[1] - v[1] * w[0]);
  }

  // Two tetrahedra sharing the face b, c, d.
  std::vector<triface> twotets() { return buildtets(fivepoints(), {{0, 1, 2, 3}, {1, 2, 3, 4}}); }

  // Bonds the face of T to the matching face in OPEN, or files it there.
  void matchface(std::map<std::array<void *, 3>, triface> &open, const triface &t) {
    std::array<void *, 3> key = {m.org(t), m.dest(t), m.apex(t)};
    std::sort(key.begin(), key.end());
    auto it = open.find(key);
    if (it == open.end()) {
      open[key] = t;
      return;
    }
    triface u = it->second;
    while (m.org(u) != m.dest(t) || m.dest(u) != m.org(t)) orvanemesh::enextself(u);
    orvanemesh::bond(t, u);
    open.erase(it);
  }

  // Tetrahedra on POINTS with the given corners in slot order (each with a
  // negative orientation), bonded across shared faces, the hull closed by
  // hull tetrahedra on the infinite vertex, bonded to each other.
  std::vector<triface> buildtets(const std::vector<point> &pts, const std::vector<std::array<int, 4>> &corners) {
    std::vector<triface> tets;
    std::map<std::array<void *, 3>, triface> open;
    for (const auto &c : corners) {
      triface t;
      m.maketetrahedron(&t);
      m.setvertices(t, pts[c[0]], pts[c[1]], pts[c[2]], pts[c[3]]);
      for (int i = 0; i < 4; i++) m.setpointtotet(pts[c[i]], encode(t));
      tets.push_back(t);
    }
    for (const triface &t : tets)
      for (int j = 0; j < 4; j++) matchface(open, triface(t.tet, j));
    std::vector<triface> hull;
    for (const triface &tet : tets) {
      for (int j = 0; j < 4; j++) {
        triface t(tet.tet, j), h;
        if (t.tet[j] != nullptr) continue;
        m.maketetrahedron(&h);
        m.setvertices(h, m.dest(t), m.org(t), m.apex(t), m.infinitevertex);
        orvanemesh::bond(t, h);
        hull.push_back(h);
        m.hullfacecount++;
      }
    }
    std::map<std::array<void *, 3>, triface> hullopen;
    for (const triface &h : hull)
      for (int j = 0; j < 3; j++) matchface(hullopen, triface(h.tet, j));
    return tets;
  }

  // A point made by the store with coordinates X, Y, Z.
  point addpoint(double x, double y, double z, enum verttype type = PT_VOLUME) {
    point p;
    m.makepoint(&p, type);
    p[0] = x; p[1] = y; p[2] = z;
    return p;
  }
};
