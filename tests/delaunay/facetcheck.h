// facetcheck.h: facet triangulations grown by inserting points with
// sinsertvertex (the caller's part included: the replaced subfaces and a
// split subsegment released, the lists emptied), and their exact checks:
// every edge without a subsegment locally Delaunay in the facet's plane,
// every subface turning the same way, and the projected areas summing to
// a given polygon's.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <vector>

#include "../predicates/exactoracle.h"
#include "facetfixture.h"

struct facetgrower : facetmesh {
  explicit facetgrower(const std::vector<std::array<double, 3>> &coords) : facetmesh(coords) {}

  // Sets the lift point from all points, as surface meshing does, and makes
  // the first subface on the three points it picks (counter-clockwise seen
  // from the lift point). Returns the ids of those three.
  std::array<int, 3> start() {
    arraypool list(sizeof(point), 8);
    for (point p : pts) {
      void *slot;
      list.newindex(&slot);
      *static_cast<point *>(slot) = p;
    }
    point a, b, c;
    m.calculateabovepoint(&list, &a, &b, &c);
    build({{ids[a], ids[b], ids[c]}}, {});
    m.recentsubface = subs.back();
    return {ids[a], ids[b], ids[c]};
  }

  // Releases what the last sinsertvertex replaced and empties its lists;
  // OLDSEG, when given and split, is released too.
  void finish(face *oldseg = nullptr) {
    for (int64_t i = 0; i < m.surfacecavity->objectcount; i++) {
      face *s = static_cast<face *>(m.surfacecavity->fastlookup(i));
      m.shellfacedealloc(m.subfacepool, s->shell);
    }
    if (oldseg != nullptr && oldseg->shell != nullptr && m.surfacecavitysegments->objectcount == 2) {
      m.shellfacedealloc(m.subsegmentpool, oldseg->shell);
    }
    m.surfacecavity->restart();
    m.surfacecavityboundary->restart();
    m.surfacecavitysegments->restart();
  }

  // Inserts point I from recentsubface as surface meshing does (located by
  // the walk, grown by the in-circle test, snapped).
  int insert(int i, int snap = 1) {
    face h = m.recentsubface;
    int loc = m.sinsertvertex(pts[i], &h, nullptr, OUTSIDEHULL, 1, snap);
    finish();
    return loc;
  }
  void insertrest(const std::array<int, 3> &first) {
    for (int i = 0; i < static_cast<int>(pts.size()); i++) {
      if (i != first[0] && i != first[1] && i != first[2]) insert(i);
    }
  }

  // Every subface, or only those of one marker.
  static constexpr int anymarker = -1000000;
  shellface nextsub(int marker) {
    shellface sh;
    do {
      sh = m.shellfacetraverse(m.subfacepool);
    } while (sh && marker != anymarker && m.shellmark(sh) != marker);
    return sh;
  }
  // The coordinate dropped by the projection to the plane of the facet.
  int dropaxis(int marker = anymarker) {
    m.subfacepool->traversalinit();
    face s(nextsub(marker), 0);
    double n[3];
    m.facenormal(m.sorg(s), m.sdest(s), m.sapex(s), n, 1, nullptr);
    int k = 0;
    for (int i = 1; i < 3; i++)
      if (std::fabs(n[i]) > std::fabs(n[k])) k = i;
    return k;
  }
  std::array<double, 2> projected(point p, int drop) {
    std::array<double, 2> r;
    for (int i = 0, k = 0; i < 3; i++)
      if (i != drop) r[k++] = p[i];
    return r;
  }
  mpq_class area2(point a, point b, point c, int drop) {
    std::array<double, 2> pa = projected(a, drop), pb = projected(b, drop), pc = projected(c, drop);
    return exactoracle::orient2d(pa.data(), pb.data(), pc.data());
  }

  struct report {
    int subfaces = 0;
    int notdelaunay = 0;  // edges without a subsegment whose opposite apex lies strictly inside
    int turned = 0;       // subfaces turning against the first one, or flat
    mpq_class area2 = 0;  // twice the projected area covered
  };
  report check(int marker = anymarker) {
    report r;
    const int drop = dropaxis(marker);
    int firstsign = 0;
    m.subfacepool->traversalinit();
    for (shellface sh = nextsub(marker); sh; sh = nextsub(marker)) {
      face s(sh, 0);
      point a = m.sorg(s), b = m.sdest(s), c = m.sapex(s);
      r.subfaces++;
      mpq_class ar = area2(a, b, c, drop);
      int sg = exactoracle::sgn(ar);
      if (firstsign == 0) firstsign = sg;
      if (sg == 0 || sg != firstsign) r.turned++;
      r.area2 += abs(ar);
      // A point off the plane makes the sphere through a, b, c, off meet
      // the plane in the circle of a, b, c.
      double n[3];
      m.facenormal(a, b, c, n, 1, nullptr);
      double off[3] = {a[0] + n[0], a[1] + n[1], a[2] + n[2]};
      const int o = exactoracle::sgn(exactoracle::orient3d(a, b, c, off));
      for (int e = 0; e < 3; e++, m.snextself(s)) {
        face nb, seg;
        m.spivot(s, nb);
        m.sspivot(s, seg);
        if (!nb.shell || nb.shell == sh || seg.shell) continue;
        point d = m.sapex(nb);
        if (o * exactoracle::sgn(exactoracle::insphere(m.sorg(s), m.sdest(s), m.sapex(s), off, d)) > 0) {
          r.notdelaunay++;
        }
      }
    }
    return r;
  }
  // Twice the projected area of the polygon with the given corner ids.
  mpq_class polygonarea2(const std::vector<int> &loop, int marker = anymarker) {
    const int drop = dropaxis(marker);
    mpq_class s = 0;
    for (size_t i = 0; i < loop.size(); i++) {
      std::array<double, 2> p = projected(pts[loop[i]], drop);
      std::array<double, 2> q = projected(pts[loop[(i + 1) % loop.size()]], drop);
      s += exactoracle::q(p[0]) * exactoracle::q(q[1]) - exactoracle::q(q[0]) * exactoracle::q(p[1]);
    }
    return abs(s);
  }
};
