// surfacefixture.h: surface meshes built by hand as the facet triangulation
// leaves them, before the facets are joined: each facet's subfaces linked
// across the edges they share, and a subsegment of its own (marker -1) on
// every edge that only one of its subfaces has. For the tests of segment
// unification, input edges, facet merging and intersection detection; and
// end-to-end runs on the PLC fixture files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "boundary/plcfixture.h"
#include "harness.h"
#include "plccheck.h"
#include "predicates/predicates.h"
#include "quality/handmesh.h"

struct surfacemesh : plcfixture {
  std::vector<point> pts;

  surfacemesh(const std::string &switches, const std::vector<std::array<double, 3>> &coords,
              const std::function<void(orvaneio &)> &prepare = nullptr)
      : plcfixture(switches, prepare) {
    exactinit(0, 0, 0, 100, 100, 100);
    in.numberofpoints = static_cast<int>(coords.size());
    m.bboxxmin = m.bboxymin = m.bboxzmin = 1e300;
    m.bboxxmax = m.bboxymax = m.bboxzmax = -1e300;
    for (const auto &c : coords) {
      pts.push_back(addpoint(c[0], c[1], c[2], PT_FACET));
      m.bboxxmin = std::min(m.bboxxmin, c[0]), m.bboxxmax = std::max(m.bboxxmax, c[0]);
      m.bboxymin = std::min(m.bboxymin, c[1]), m.bboxymax = std::max(m.bboxymax, c[1]);
      m.bboxzmin = std::min(m.bboxzmin, c[2]), m.bboxzmax = std::max(m.bboxzmax, c[2]);
    }
  }

  int id(point p) const {
    for (size_t i = 0; i < pts.size(); i++)
      if (pts[i] == p) return static_cast<int>(i);
    return -1;
  }

  // One facet with MARKER: subfaces on the corner triples TRIS.
  std::vector<face> facet(int marker, const std::vector<std::array<int, 3>> &tris) {
    std::vector<face> made;
    for (const auto &t : tris) made.push_back(subface(pts[t[0]], pts[t[1]], pts[t[2]], marker));
    std::map<std::array<int, 2>, std::vector<face>> byedge;
    for (face s : made) {
      for (int e = 0; e < 3; e++, orvanemesh::snextself(s)) {
        std::array<int, 2> k = {id(orvanemesh::sorg(s)), id(orvanemesh::sdest(s))};
        std::sort(k.begin(), k.end());
        byedge[k].push_back(s);
      }
    }
    for (auto &kv : byedge) {
      std::vector<face> &at = kv.second;
      if (at.size() == 2) {
        orvanemesh::sbond(at[0], at[1]);
      } else {
        face seg = subsegment(orvanemesh::sorg(at[0]), orvanemesh::sdest(at[0]), -1);
        orvanemesh::ssbond(at[0], seg);
      }
    }
    return made;
  }

  // The live subsegments on the edge I-J.
  std::vector<face> segmentsat(int i, int j) {
    std::vector<face> found;
    m.subsegmentpool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh; sh = m.shellfacetraverse(m.subsegmentpool)) {
      std::set<int> ends = {id(static_cast<point>(sh[3])), id(static_cast<point>(sh[4]))};
      if (ends == std::set<int>{i, j}) found.push_back(face(sh, 0));
    }
    return found;
  }

  // The apexes of the ring around the one subsegment on I-J, from the
  // subface its link names, following the ring links; empty when there is
  // no such subsegment or a ring member does not name it.
  std::vector<int> ring(int i, int j) {
    std::vector<face> segs = segmentsat(i, j);
    if (segs.size() != 1) return {};
    face first, s, seg;
    sdecode(segs[0].shell[0], first);
    std::vector<int> apexes;
    s = first;
    for (int steps = 0; s.shell != nullptr && steps < 100; steps++) {
      orvanemesh::sspivot(s, seg);
      if (seg.shell != segs[0].shell) return {};
      apexes.push_back(id(orvanemesh::sapex(s)));
      orvanemesh::spivotself(s);
      if (s.shell == first.shell) break;
    }
    return apexes;
  }

  int livesubfaces() const { return static_cast<int>(m.subfacepool->liveitems); }
  int livesegments() const { return static_cast<int>(m.subsegmentpool->liveitems); }

  // The subface check, quietly; the number of problems.
  int checkshells() {
    int n = 0;
    captured([&] { n = m.checkshells(); });
    return n;
  }
};

// "orvane SWITCHES NAME" run on the fixture file NAME (with its extension)
// copied into a fresh folder.
struct fixturefile {
  std::string dir;
  harness::runresult r;
  fixturefile(const std::string &name, const std::string &switches) : dir(harness::tempdir()) {
    harness::writefile(dir, name, harness::readfile(plccheck::fixturedir(), name));
    r = harness::runorvane(dir, switches + " " + name);
  }
  bool printed(const std::string &line) const {
    for (const std::string &l : harness::lines(r.out))
      if (l == line) return true;
    return false;
  }
};
