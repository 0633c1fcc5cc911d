// detectinterfaces.cpp: orvanemesh::detectinterfaces() and interecursive(),
// the search of -d for intersecting subfaces of the surface mesh: the
// subfaces are divided by box midplanes, cycling x, y, z, and compared
// pairwise once a division no longer separates them. Touches only
// subfacepool (infected marks, deletions); prints the pairs found.

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <vector>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

inline int sign(double x) { return (x > 0) - (x < 0); }

// How a pair of subfaces meets: apart (a shared vertex or edge included),
// crossing or overlapping, or the same triangle twice.
enum pairverdict { APART, INTERSECT, DUPLICATE };

// One group of subfaces still to be divided: a list, its box and axis.
struct interbox {
  shellface *list;
  int count;
  int axis;
  double lo[3], hi[3];
};

}  // namespace

// The verdict of one edge test: true when the edge and the triangle meet
// other than in a shared vertex or a shared edge.
static bool edgeintersects(int result, const int *types) {
  if (result == 0) return false;
  if (result == 2) return types[0] != COMMONVERTEX;
  if (result == 4) {
    if (types[0] == COMMONEDGE) return false;
    return !(types[0] == COMMONVERTEX && types[1] == NOINTERSECTION);
  }
  return true;
}

// Tests A against B: first both plane-side rejections, then B's three
// edges against A and A's three edges against B.
static pairverdict comparepair(orvanemesh &m, shellface a, shellface b) {
  point pa[3] = {static_cast<point>(a[3]), static_cast<point>(a[4]), static_cast<point>(a[5])};
  point pb[3] = {static_cast<point>(b[3]), static_cast<point>(b[4]), static_cast<point>(b[5])};
  double sb[3], sa[3];  // orientation of each corner of B against A, and of A against B
  for (int k = 0; k < 3; k++) sb[k] = orient3d(pa[0], pa[1], pa[2], pb[k]);
  if (sign(sb[0]) * sign(sb[1]) > 0 && sign(sb[0]) * sign(sb[2]) > 0) return APART;
  for (int k = 0; k < 3; k++) sa[k] = orient3d(pb[0], pb[1], pb[2], pa[k]);
  if (sign(sa[0]) * sign(sa[1]) > 0 && sign(sa[0]) * sign(sa[2]) > 0) return APART;

  int types[2], positions[4];
  int sharededges = 0;
  for (int k = 0; k < 3; k++) {
    const int k1 = (k + 1) % 3;
    types[0] = types[1] = NOINTERSECTION;
    int r = m.tri_edge_tail(pa[0], pa[1], pa[2], pb[k], pb[k1], nullptr, sb[k], sb[k1], 1, types,
                            positions);
    if (r == 4 && types[0] == COMMONEDGE) {
      if (++sharededges == 3) return DUPLICATE;
    }
    if (edgeintersects(r, types)) return INTERSECT;
  }
  for (int k = 0; k < 3; k++) {
    const int k1 = (k + 1) % 3;
    types[0] = types[1] = NOINTERSECTION;
    int r = m.tri_edge_tail(pb[0], pb[1], pb[2], pa[k], pa[k1], nullptr, sa[k], sa[k1], 1, types,
                            positions);
    if (edgeintersects(r, types)) return INTERSECT;
  }
  return APART;
}

// Every pair of the group, A before B in list order.
static void compareall(orvanemesh &m, shellface *list, int count, int *paircount) {
  const bool quiet = m.behavior->quiet != 0;
  if (m.behavior->verbose > 1) std::printf("  Checking intersecting faces.\n");
  for (int i = 0; i < count; i++) {
    for (int j = i + 1; j < count; j++) {
      pairverdict v = comparepair(m, list[i], list[j]);
      if (v == APART) continue;
      shellface a = list[i], b = list[j];
      if (!quiet) {
        std::printf(v == DUPLICATE ? "  Facet #%d duplicates facet #%d at triangle:\n"
                                   : "  Facet #%d intersects facet #%d at triangles:\n",
                    m.shellmark(a), m.shellmark(b));
        std::printf("    (%4d, %4d, %4d) and (%4d, %4d, %4d)\n", m.pointindex(static_cast<point>(a[3])),
                    m.pointindex(static_cast<point>(a[4])), m.pointindex(static_cast<point>(a[5])),
                    m.pointindex(static_cast<point>(b[3])), m.pointindex(static_cast<point>(b[4])),
                    m.pointindex(static_cast<point>(b[5])));
      }
      (*paircount)++;
      m.sinfect(face(a, 0));
      m.sinfect(face(b, 0));
    }
  }
}

// The division is a depth-first recursion, left half before right half. It
// runs on an explicit stack: its depth is bounded only by the number of
// subfaces (each division leaves both halves smaller), and clustered input
// could make that deeper than the call stack allows.
void orvanemesh::interecursive(shellface *list, int count, int axis, double xmin, double xmax,
                               double ymin, double ymax, double zmin, double zmax,
                               int *paircount) {
  static const char *const axisname[3] = {"x", "y", "z"};
  std::vector<interbox> pending;
  pending.push_back({list, count, axis, {xmin, ymin, zmin}, {xmax, ymax, zmax}});
  while (!pending.empty()) {
    interbox g = pending.back();
    pending.pop_back();
    if (behavior->verbose > 2) {
      std::printf("      Recur %d faces. Bbox (%g, %g, %g),(%g, %g, %g). %s-axis\n", g.count, g.lo[0],
                  g.lo[1], g.lo[2], g.hi[0], g.hi[1], g.hi[2], axisname[g.axis]);
    }
    const int ax = g.axis;
    const double split = 0.5 * (g.lo[ax] + g.hi[ax]);
    shellface *left = new shellface[g.count > 0 ? g.count : 1];
    shellface *right = new shellface[g.count > 0 ? g.count : 1];
    int nleft = 0, nright = 0;
    for (int i = 0; i < g.count; i++) {
      shellface sh = g.list[i];
      const double c0 = static_cast<point>(sh[3])[ax], c1 = static_cast<point>(sh[4])[ax],
                   c2 = static_cast<point>(sh[5])[ax];
      if (std::min(c0, std::min(c1, c2)) <= split) left[nleft++] = sh;
      if (std::max(c0, std::max(c1, c2)) >= split) right[nright++] = sh;
    }
    if (nleft < g.count && nright < g.count) {
      delete[] g.list;
      const int next = (ax + 1) % 3;
      interbox r = {right, nright, next, {g.lo[0], g.lo[1], g.lo[2]}, {g.hi[0], g.hi[1], g.hi[2]}};
      r.lo[ax] = split;
      interbox l = {left, nleft, next, {g.lo[0], g.lo[1], g.lo[2]}, {g.hi[0], g.hi[1], g.hi[2]}};
      l.hi[ax] = split;
      pending.push_back(r);  // popped after the whole left half
      pending.push_back(l);
      continue;
    }
    compareall(*this, g.list, g.count, paircount);
    delete[] g.list;
    delete[] left;
    delete[] right;
  }
}

void orvanemesh::detectinterfaces() {
  if (!behavior->quiet) std::printf("Detecting self-intersecting facets...\n");
  const int count = static_cast<int>(subfacepool->liveitems);
  shellface *list = new shellface[count > 0 ? count : 1];
  int n = 0;
  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr; sh = shellfacetraverse(subfacepool)) {
    list[n++] = sh;
  }
  assert(n == count);
  int paircount = 0;
  interecursive(list, n, 0, bboxxmin, bboxxmax, bboxymin, bboxymax, bboxzmin, bboxzmax, &paircount);

  if (!behavior->quiet) {
    if (paircount == 0) {
      std::printf("\nNo faces are intersecting.\n\n");
    } else {
      std::printf("\n!! Found %d pairs of faces are intersecting.\n\n", paircount);
    }
  }
  if (paircount == 0) {
    subfacepool->restart();
    return;
  }
  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr; sh = shellfacetraverse(subfacepool)) {
    face s(sh, 0);
    if (sinfected(s)) {
      suninfect(s);
    } else {
      shellfacedealloc(subfacepool, sh);
    }
  }
}
