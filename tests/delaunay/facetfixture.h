// facetfixture.h: facet triangulations built by hand for the facet flip
// tests: subfaces given by corner numbers, linked across shared edges (a
// ring in creation order around an edge with a subsegment, a self link for
// a lone subface at one), and a description of the result by corner sets
// so that a flipped facet compares with one built directly.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mesh/meshfixture.h"
#include "predicates/predicates.h"

struct facetmesh : meshfixture {
  std::vector<point> pts;
  std::map<point, int> ids;
  std::vector<face> subs;

  explicit facetmesh(const std::vector<std::array<double, 3>> &coords) : meshfixture("pQ") {
    setup();
    for (const auto &c : coords) {
      pts.push_back(addpoint(c[0], c[1], c[2]));
      ids[pts.back()] = static_cast<int>(pts.size()) - 1;
    }
    exactinit(0, 0, 0, 100, 100, 100);
  }

  // Subfaces TRIS (corner numbers, version 0 reads them in order) and a
  // subsegment on each edge of SEGS; then every shared edge is linked.
  void build(const std::vector<std::array<int, 3>> &tris, const std::set<std::array<int, 2>> &segs) {
    for (const auto &t : tris) {
      face s;
      m.makeshellface(m.subfacepool, &s);
      m.setshvertices(s, pts[t[0]], pts[t[1]], pts[t[2]]);
      subs.push_back(s);
    }
    std::map<std::array<int, 2>, std::vector<face>> byedge;
    for (face s : subs) {
      for (int e = 0; e < 3; e++, m.snextself(s)) {
        std::array<int, 2> k = {ids[m.sorg(s)], ids[m.sdest(s)]};
        std::sort(k.begin(), k.end());
        byedge[k].push_back(s);
      }
    }
    for (auto &kv : byedge) {
      std::vector<face> &ring = kv.second;
      bool seg = segs.count(kv.first) > 0;
      if (seg) {
        face sg;
        m.makeshellface(m.subsegmentpool, &sg);
        sg.shell[3] = pts[kv.first[0]];
        sg.shell[4] = pts[kv.first[1]];
        for (const face &s : ring) m.ssbond(s, sg);
      }
      if (ring.size() == 1 && !seg) continue;
      for (size_t i = 0; i < ring.size(); i++) m.sbond1(ring[i], ring[(i + 1) % ring.size()]);
    }
  }

  // The subface whose corners are A, B, C in this cyclic order, as version
  // 0 or a turn of it.
  face find(int a, int b, int c) {
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh; sh = m.shellfacetraverse(m.subfacepool)) {
      for (int v = 0; v < 6; v++) {
        face s(sh, v);
        if (ids[m.sorg(s)] == a && ids[m.sdest(s)] == b && ids[m.sapex(s)] == c) return s;
      }
    }
    return face();
  }

  std::string corners(shellface sh) {
    std::array<int, 3> k = {ids[static_cast<point>(sh[3])], ids[static_cast<point>(sh[4])],
                            sh[5] ? ids[static_cast<point>(sh[5])] : -1};
    std::sort(k.begin(), k.end());
    std::ostringstream o;
    o << k[0] << "," << k[1] << "," << k[2];
    return o.str();
  }
  // Each live subface by corners, with per edge its neighbour's corners and
  // whether a subsegment whose subface link is live sits on it.
  std::vector<std::string> describe() {
    std::vector<std::string> out;
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh; sh = m.shellfacetraverse(m.subfacepool)) {
      face s(sh, 0);
      std::vector<std::string> edges;
      for (int e = 0; e < 3; e++, m.snextself(s)) {
        std::ostringstream o;
        face n, seg;
        m.spivot(s, n);
        m.sspivot(s, seg);
        o << std::min(ids[m.sorg(s)], ids[m.sdest(s)]) << "-" << std::max(ids[m.sorg(s)], ids[m.sdest(s)])
          << ":" << (n.shell ? corners(n.shell) : "none");
        if (seg.shell) {
          face back;
          sdecode(seg.shell[0], back);
          o << " seg" << (back.shell && !m.isdeadshell(back.shell) ? "" : " (stale link)");
        }
        edges.push_back(o.str());
      }
      std::sort(edges.begin(), edges.end());
      std::ostringstream o;
      o << "[" << corners(sh) << "]";
      for (auto &e : edges) o << " " << e;
      out.push_back(o.str());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};
