// flipfixture.cpp: hand-built meshes and their consistency check and
// snapshot for the flip tests.

#include "flipfixture.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "predicates/predicates.h"

// Closes hand-given tetrahedra with hull tetrahedra, glues them by matching corner numbers, and
// then audits or prints the links. The constructor numbers the points and build makes the
// neighbour links, which the add methods need because they cross faces and walk around edges.
// Subfaces and subsegments are numbered in shellids as they are added, and snapshot prints those
// numbers, so two snapshots match only if the shells were added in the same order.
flipmesh::flipmesh(const std::string &switches, const std::vector<std::array<double, 3>> &coords)
    : meshfixture(switches) {
  setup();
  double lo = 0, hi = 0;
  for (const auto &c : coords) {
    pts.push_back(addpoint(c[0], c[1], c[2]));
    ids[pts.back()] = static_cast<int>(pts.size()) - 1;
    for (double v : c) lo = std::min(lo, v), hi = std::max(hi, v);
  }
  ids[m.infinitevertex] = -1;
  // One extent serves all three axes, and the range includes 0. For bipyramidpoints lo is -0.9 and
  // hi is 1.2, so ext is 2.1.
  double ext = hi - lo;
  exactinit(0, 0, 0, ext, ext, ext);
}

// Numbers come from the map, not from positions in pts, so erasing a point from pts leaves the
// other numbers unchanged. An unknown pointer gives -2, distinct from the infinite vertex's -1.
int flipmesh::id(point p) const {
  auto it = ids.find(p);
  return it == ids.end() ? -2 : it->second;
}

// Sorting gives both sides of a face the same key, whichever edge or direction each handle has.
static std::array<int, 3> facekey(const flipmesh &f, const triface &t) {
  std::array<int, 3> k = {f.id(f.m.org(t)), f.id(f.m.dest(t)), f.id(f.m.apex(t))};
  std::sort(k.begin(), k.end());
  return k;
}

void flipmesh::build(const std::vector<std::array<int, 4>> &tets) {
  std::vector<triface> made;
  for (const auto &q : tets) {
    triface t;
    m.maketetrahedron(&t);
    point a = pts[q[0]], b = pts[q[1]], c = pts[q[2]], d = pts[q[3]];
    // A flat tetrahedron gives 0 and keeps the caller's corner order, so the caller decides which
    // way it faces.
    if (orient3d(a, b, c, d) > 0) std::swap(a, b);
    m.setvertices(t, a, b, c, d);
    for (point p : {a, b, c, d}) m.setpointtotet(p, encode(t));
    made.push_back(t);
  }
  std::map<std::array<int, 3>, std::vector<triface>> faces;
  for (const triface &t : made)
    for (int f = 0; f < 4; f++)
      faces[facekey(*this, triface(t.tet, f))].push_back(triface(t.tet, f));
  // A face seen from one side only is on the boundary. Its hull tetrahedron takes the edge
  // reversed, as a neighbour must, with the infinite vertex fourth.
  for (auto &kv : faces) {
    if (kv.second.size() != 1) continue;
    triface t = kv.second[0], h;
    m.maketetrahedron(&h);
    m.setvertices(h, m.dest(t), m.org(t), m.apex(t), m.infinitevertex);
    m.hullfacecount++;
    made.push_back(h);
  }
  // Hull tetrahedra were appended last, so the last one holds the infinite vertex. This needs at
  // least one input tetrahedron.
  m.setpointtotet(m.infinitevertex, encode(made.back()));
  faces.clear();
  for (const triface &t : made)
    for (int f = 0; f < 4; f++)
      faces[facekey(*this, triface(t.tet, f))].push_back(triface(t.tet, f));
  // Every key must now hold exactly two handles. A single tetrahedron gets 4 hull tetrahedra, so
  // 20 faces make 10 pairs.
  for (auto &kv : faces) {
    triface t = kv.second[0], u = kv.second[1];
    // Turn u within its face until its edge runs against t's, so that bond joins matching corners.
    for (int k = 0; k < 3 && (m.org(u) != m.dest(t) || m.dest(u) != m.org(t)); k++) m.enextself(u);
    m.bond(t, u);
  }
  m.starttet = made[0];
}

// The traversal finishes before the list is returned, so callers can add shells or call this again
// while looping over it.
std::vector<triface> flipmesh::alltets() {
  std::vector<triface> all;
  m.tetpool->traversalinit();
  for (tetrahedron t = m.alltetrahedrontraverse(); t; t = m.alltetrahedrontraverse())
    all.push_back(triface(t, 11));
  return all;
}

// The 12 versions cover half of the 24 corner orders, so a mirrored order such as [b,a,c,d] does
// not match the tetrahedron that reads [a,b,c,d].
triface flipmesh::find(int a, int b, int c, int d) {
  for (triface t : alltets())
    for (t.ver = 0; t.ver < 12; t.ver++)
      if (id(m.org(t)) == a && id(m.dest(t)) == b && id(m.apex(t)) == c && id(m.oppo(t)) == d)
        return t;
  return triface();
}

face flipmesh::addsubface(const triface &t) {
  face s;
  m.makeshellface(m.subfacepool, &s);
  shellids[s.shell] = static_cast<int>(shellids.size());
  m.setshvertices(s, m.org(t), m.dest(t), m.apex(t));
  m.tsbond(t, s);
  triface n;
  m.fsym(t, n);
  face r;
  // The far side sees the face with its edge reversed, so it gets the reversed subface handle.
  m.sesym(s, r);
  m.tsbond(n, r);
  m.subfacesbonded = 1;
  return s;
}

face flipmesh::addsegment(const triface &t) {
  face seg;
  m.makeshellface(m.subsegmentpool, &seg);
  shellids[seg.shell] = static_cast<int>(shellids.size());
  seg.shell[3] = m.org(t);
  seg.shell[4] = m.dest(t);
  triface w = t;
  // Hull tetrahedra close the ring around a boundary edge too, so the walk returns to its start.
  do {
    m.tssbond1(w, seg);
    m.facepivotself(w);
  } while (w.tet != t.tet);
  m.sstbond1(seg, t);
  m.segmentsbonded = 1;
  return seg;
}

void flipmesh::addboundarysubfaces() {
  std::vector<face> made;
  for (triface t : alltets()) {
    if (m.ishulltet(t)) continue;
    // Versions 0 to 3 give one handle for each face.
    for (t.ver = 0; t.ver < 4; t.ver++) {
      triface n;
      m.fsym(t, n);
      if (m.ishulltet(n)) made.push_back(addsubface(t));
    }
  }
  // Link boundary subfaces across their shared edges.
  for (face &s : made) {
    // Each bond is one-way; the opposite one is made when the outer loop reaches r. Trying all six
    // versions of r finds the reversed edge whichever way r faces.
    for (int e = 0; e < 3; e++, m.snextself(s)) {
      for (face r : made) {
        if (r.shell == s.shell) continue;
        for (int k = 0; k < 6; k++) {
          r.shellver = k;
          if (m.sorg(r) == m.sdest(s) && m.sdest(r) == m.sorg(s)) m.sbond1(s, r);
        }
      }
    }
  }
}

void flipmesh::addboundarysegments() {
  std::set<std::array<int, 2>> done;
  for (triface t : alltets()) {
    if (m.ishulltet(t)) continue;
    for (t.ver = 0; t.ver < 12; t.ver++) {
      triface n;
      m.fsym(t, n);
      if (!m.ishulltet(n)) continue;
      std::array<int, 2> k = {id(m.org(t)), id(m.dest(t))};
      std::sort(k.begin(), k.end());
      // A boundary edge turns up from more than one face, so the sorted key lets only the first
      // sighting add a subsegment.
      if (done.insert(k).second) addsegment(t);
    }
  }
}

// Problems are collected rather than stopping at the first. With oriented set, a flat real
// tetrahedron also fails, since its orient3d is 0.
std::string flipmesh::check(bool oriented) {
  std::ostringstream err;
  long hull = 0;
  std::set<tetrahedron> live;
  for (const triface &t : alltets()) live.insert(t.tet);
  for (triface t : alltets()) {
    if (m.ishulltet(t)) hull++;
    for (int i = 4; i < 7; i++)
      if (t.tet[i] == m.infinitevertex) err << "infinite vertex in slot " << i << "\n";
    if (oriented && !m.ishulltet(t) && orient3d(m.org(t), m.dest(t), m.apex(t), m.oppo(t)) >= 0)
      err << "tetrahedron not negatively oriented\n";
    for (t.ver = 0; t.ver < 12; t.ver++) {
      triface n, back;
      m.fsym(t, n);
      if (live.count(n.tet) == 0) {
        err << "neighbour not live\n";
        // The tests below read the neighbour's corners, so a dead neighbour ends this version
        // here.
        continue;
      }
      m.fsym(n, back);
      if (m.org(n) != m.dest(t) || m.dest(n) != m.org(t) || m.apex(n) != m.apex(t) || back != t)
        err << "neighbours disagree\n";
      face s;
      m.tspivot(t, s);
      if (s.shell != nullptr) {
        triface st;
        m.stpivot(s, st);
        if (m.sorg(s) != m.org(t) || m.sdest(s) != m.dest(t) || m.sapex(s) != m.apex(t) || st != t)
          err << "subface link disagrees\n";
      }
      face seg;
      m.tsspivot1(t, seg);
      if (seg.shell != nullptr) {
        point s0 = static_cast<point>(seg.shell[3]), s1 = static_cast<point>(seg.shell[4]);
        if (!((s0 == m.org(t) && s1 == m.dest(t)) || (s1 == m.org(t) && s0 == m.dest(t))))
          err << "subsegment at the wrong edge\n";
        // The subsegment links back to just one tetrahedron of its ring, so that need not be t; it
        // must only be live and hold the edge, in either direction.
        triface st;
        m.sstpivot1(seg, st);
        if (live.count(st.tet) == 0 ||
            !((m.org(st) == s0 && m.dest(st) == s1) || (m.org(st) == s1 && m.dest(st) == s0)))
          err << "subsegment's tetrahedron link wrong\n";
      }
    }
  }
  if (hull != m.hullfacecount)
    err << "hullfacecount " << m.hullfacecount << ", hull tetrahedra " << hull << "\n";
  for (point p : pts) {
    triface t;
    decode(m.pointtotet(p), t);
    // A null link is accepted, as for a point that no tetrahedron uses.
    if (t.tet == nullptr) continue;
    if (live.count(t.tet) == 0 ||
        (t.tet[4] != p && t.tet[5] != p && t.tet[6] != p && t.tet[7] != p))
      err << "point link of " << id(p) << " wrong\n";
  }
  return err.str();
}

// Versions and tetrahedra are both sorted as text, so neither pool order nor the corner slots
// affect the result.
std::vector<std::string> flipmesh::snapshot() {
  std::vector<std::string> out;
  auto corners = [&](tetrahedron tet) {
    std::array<int, 4> k = {id(static_cast<point>(tet[4])), id(static_cast<point>(tet[5])),
                            id(static_cast<point>(tet[6])), id(static_cast<point>(tet[7]))};
    std::sort(k.begin(), k.end());
    std::ostringstream o;
    o << k[0] << "," << k[1] << "," << k[2] << "," << k[3];
    return o.str();
  };
  for (triface t : alltets()) {
    std::ostringstream o;
    o << "[" << corners(t.tet) << "]";
    std::vector<std::string> parts;
    for (t.ver = 0; t.ver < 12; t.ver++) {
      std::ostringstream p;
      triface n;
      m.fsym(t, n);
      face s, seg;
      m.tspivot(t, s);
      m.tsspivot1(t, seg);
      // Each edge occurs in two versions, told apart by the opposite vertex.
      p << " edge " << std::min(id(m.org(t)), id(m.dest(t))) << "-"
        << std::max(id(m.org(t)), id(m.dest(t))) << " opp " << id(m.oppo(t)) << ": nb ["
        << corners(n.tet) << "]";
      if (s.shell) p << " sub " << shellids[s.shell];
      if (seg.shell) p << " seg " << shellids[seg.shell];
      parts.push_back(p.str());
    }
    std::sort(parts.begin(), parts.end());
    for (const auto &p : parts) o << p;
    out.push_back(o.str());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The line from d to e crosses z = 0 near (0.014, 0.079), inside triangle a, b, c, so the two
// tetrahedra on that face can flip to three around d-e.
std::vector<std::array<double, 3>> bipyramidpoints() {
  return {{1, 0, 0}, {-0.5, 0.9, 0}, {-0.5, -0.9, 0}, {0.1, 0.05, 1.2}, {-0.05, 0.1, -0.9}};
}
