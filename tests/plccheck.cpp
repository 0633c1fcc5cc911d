// plccheck.cpp: the exact checker of PLC mesh files (see plccheck.h). All
// geometry is in GMP rationals made exactly from the doubles read back; the
// files are written with 17 significant digits, so they read back exactly.
#include "plccheck.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "io/orvaneio.h"

namespace plccheck {
namespace {

typedef std::array<mpq_class, 3> qxyz;

qxyz exact(const xyz &p) { return {mpq_class(p[0]), mpq_class(p[1]), mpq_class(p[2])}; }
qxyz minus(const qxyz &a, const qxyz &b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
qxyz cross(const qxyz &a, const qxyz &b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
mpq_class dot(const qxyz &a, const qxyz &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
bool iszero(const qxyz &a) { return sgn(a[0]) == 0 && sgn(a[1]) == 0 && sgn(a[2]) == 0; }

// Lines of a mesh file without comments and blank lines, split into words.
std::vector<std::vector<std::string>> records(const std::string &path, bool *exists) {
  std::ifstream f(path);
  std::vector<std::vector<std::string>> out;
  *exists = static_cast<bool>(f);
  std::string line;
  while (std::getline(f, line)) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    std::string s;
    while (words >> s) w.push_back(s);
    if (!w.empty()) out.push_back(w);
  }
  return out;
}

// A facet's plane and its region in the projection that drops the normal's
// largest coordinate.
struct facetgeom {
  bool flat = false;  // no three non-collinear vertices: no area
  qxyz origin, normal;
  int dropaxis = 2;
  std::vector<std::vector<std::array<mpq_class, 2>>> rings;  // polygons of 3+ vertices
  std::vector<int> ringsign;  // +1 adds area, -1 a hole, 0 covered by another ring
  bool evenodd = false;       // hole points: inside an odd number of rings
  mpq_class area;             // projected area of the region
};

std::array<mpq_class, 2> project(const qxyz &p, int drop) {
  if (drop == 0) return {p[1], p[2]};
  if (drop == 1) return {p[0], p[2]};
  return {p[0], p[1]};
}

mpq_class cross2(const std::array<mpq_class, 2> &o, const std::array<mpq_class, 2> &a,
                 const std::array<mpq_class, 2> &b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// -1 outside, 0 on the boundary, 1 inside the ring.
int inring(const std::vector<std::array<mpq_class, 2>> &ring, const std::array<mpq_class, 2> &p) {
  bool inside = false;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; i++) {
    const auto &a = ring[i], &b = ring[(i + 1) % n];
    if (sgn(cross2(a, b, p)) == 0 && std::min(a[0], b[0]) <= p[0] && p[0] <= std::max(a[0], b[0]) &&
        std::min(a[1], b[1]) <= p[1] && p[1] <= std::max(a[1], b[1])) {
      return 0;
    }
    if ((a[1] > p[1]) != (b[1] > p[1])) {
      // The crossing's abscissa compared with p's, without dividing.
      const mpq_class side = cross2(a, b, p);
      if ((b[1] > a[1]) == (sgn(side) > 0)) inside = !inside;
    }
  }
  return inside ? 1 : -1;
}

mpq_class ringarea(const std::vector<std::array<mpq_class, 2>> &ring) {
  mpq_class s = 0;
  for (size_t i = 0; i < ring.size(); i++) {
    const auto &a = ring[i], &b = ring[(i + 1) % ring.size()];
    s += a[0] * b[1] - a[1] * b[0];
  }
  return abs(s) / 2;
}

// -1 outside, 0 on the boundary, 1 inside the facet's region.
int inregion(const facetgeom &g, const std::array<mpq_class, 2> &p) {
  int count = 0;
  for (const auto &ring : g.rings) {
    const int r = inring(ring, p);
    if (r == 0) return 0;
    if (r > 0) count++;
  }
  if (g.evenodd) return count % 2 == 1 ? 1 : -1;
  return count > 0 ? 1 : -1;
}

facetgeom makegeom(const plc &in, const plc::facet &fc) {
  facetgeom g;
  std::vector<qxyz> vs;
  for (const auto &poly : fc.polygons) {
    for (int v : poly) vs.push_back(exact(in.points.at(static_cast<size_t>(v))));
  }
  g.flat = true;
  for (size_t i = 1; i < vs.size() && g.flat; i++) {
    for (size_t j = i + 1; j < vs.size() && g.flat; j++) {
      const qxyz n = cross(minus(vs[i], vs[0]), minus(vs[j], vs[0]));
      if (!iszero(n)) {
        g.flat = false;
        g.origin = vs[0];
        g.normal = n;
      }
    }
  }
  if (g.flat) return g;
  g.dropaxis = 0;
  for (int k = 1; k < 3; k++) {
    if (abs(g.normal[k]) > abs(g.normal[g.dropaxis])) g.dropaxis = k;
  }
  for (const auto &poly : fc.polygons) {
    if (poly.size() < 3) continue;
    std::vector<std::array<mpq_class, 2>> ring;
    for (int v : poly) ring.push_back(project(exact(in.points.at(static_cast<size_t>(v))), g.dropaxis));
    g.rings.push_back(ring);
  }
  g.evenodd = !fc.holes.empty();
  // Depth of each ring: how many other rings hold one of its vertices that
  // is not on their boundary.
  for (size_t i = 0; i < g.rings.size(); i++) {
    int depth = 0;
    for (size_t j = 0; j < g.rings.size(); j++) {
      if (i == j) continue;
      for (const auto &v : g.rings[i]) {
        const int r = inring(g.rings[j], v);
        if (r != 0) {
          if (r > 0) depth++;
          break;
        }
      }
    }
    g.ringsign.push_back(g.evenodd ? (depth % 2 == 0 ? 1 : -1) : (depth == 0 ? 1 : 0));
  }
  g.area = 0;
  for (size_t i = 0; i < g.rings.size(); i++) g.area += g.ringsign[i] * ringarea(g.rings[i]);
  return g;
}

// Groups of coplanar facets with one marker: merging may join them into
// one triangulation whose faces cross from one facet into the next. Each
// facet names the first facet of its group, which comes first.
std::vector<size_t> mergedgroups(const plc &in, const std::vector<facetgeom> &geom) {
  std::vector<size_t> group(in.facets.size());
  for (size_t k = 0; k < geom.size(); k++) {
    group[k] = k;
    for (size_t j = 0; j < k && !geom[k].flat; j++) {
      if (geom[j].flat || group[j] != j || in.facets[j].marker != in.facets[k].marker) continue;
      if (iszero(cross(geom[j].normal, geom[k].normal)) &&
          sgn(dot(geom[j].normal, minus(geom[k].origin, geom[j].origin))) == 0) {
        group[k] = j;
        break;
      }
    }
  }
  return group;
}

// True when no input point lies beyond the face F of nodes Q, whose
// tetrahedron lies on side INNER of it: the face is on the points' convex
// hull. With ROUNDED a face with a Steiner corner passes, since rounding
// moves such a corner a hair off the hull.
bool outsidehull(const plc &in, const std::vector<qxyz> &q, const std::array<int, 3> &f, int inner, bool rounded) {
  const int inputs = static_cast<int>(in.points.size());
  if (rounded && (f[0] >= inputs || f[1] >= inputs || f[2] >= inputs)) return true;
  const qxyz n = cross(minus(q[f[1]], q[f[0]]), minus(q[f[2]], q[f[0]]));
  for (const xyz &p : in.points) {
    if (sgn(dot(n, minus(exact(p), q[f[0]]))) == -inner) return false;
  }
  return true;
}

std::string fmt(const char *format, long a, long b = 0, long c = 0, long d = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, a, b, c, d);
  return buf;
}

}  // namespace

mpq_class tetvolume(const xyz &a, const xyz &b, const xyz &c, const xyz &d) {
  const qxyz qa = exact(a);
  return dot(cross(minus(exact(b), qa), minus(exact(c), qa)), minus(exact(d), qa)) / 6;
}

plc loadpoly(const std::string &dir, const std::string &name) {
  orvaneio io;
  const std::string base = dir + "/" + name;
  plc out;
  if (!io.load_poly(base.c_str())) return out;
  const int first = io.firstnumber;
  for (int i = 0; i < io.numberofpoints; i++) {
    out.points.push_back({io.pointlist[3 * i], io.pointlist[3 * i + 1], io.pointlist[3 * i + 2]});
  }
  for (int f = 0; f < io.numberoffacets; f++) {
    const orvaneio::facet &fc = io.facetlist[f];
    plc::facet pf;
    for (int p = 0; p < fc.numberofpolygons; p++) {
      const orvaneio::polygon &pg = fc.polygonlist[p];
      std::vector<int> vs;
      for (int k = 0; k < pg.numberofvertices; k++) vs.push_back(pg.vertexlist[k] - first);
      pf.polygons.push_back(vs);
    }
    for (int h = 0; h < fc.numberoffacetholes; h++) {
      pf.holes.push_back({fc.facetholelist[3 * h], fc.facetholelist[3 * h + 1], fc.facetholelist[3 * h + 2]});
    }
    pf.marker = io.facetmarkerlist != nullptr ? io.facetmarkerlist[f] : 0;
    out.facets.push_back(pf);
  }
  for (int h = 0; h < io.numberofholes; h++) {
    out.holes.push_back({io.holelist[3 * h], io.holelist[3 * h + 1], io.holelist[3 * h + 2]});
  }
  return out;
}

mesh loadmesh(const std::string &dir, const std::string &base) {
  mesh m;
  bool exists = false;
  const std::string stem = dir + "/" + base;
  auto nodes = records(stem + ".node", &exists);
  int first = 0;
  if (nodes.size() > 1) first = std::stoi(nodes[1][0]);
  for (size_t i = 1; i < nodes.size(); i++) {
    m.nodes.push_back({std::stod(nodes[i][1]), std::stod(nodes[i][2]), std::stod(nodes[i][3])});
  }
  auto eles = records(stem + ".ele", &exists);
  const bool attributed = !eles.empty() && eles[0].size() > 2 && eles[0][2] != "0";
  for (size_t i = 1; i < eles.size(); i++) {
    std::array<int, 4> t;
    for (int c = 0; c < 4; c++) t[c] = std::stoi(eles[i][1 + c]) - first;
    m.tets.push_back(t);
    if (attributed) m.tetattributes.push_back(std::stod(eles[i][5]));
  }
  auto faces = records(stem + ".face", &m.hasfaces);
  const bool facemarked = !faces.empty() && faces[0].size() > 1 && faces[0][1] != "0";
  for (size_t i = 1; i < faces.size(); i++) {
    std::array<int, 3> t;
    for (int c = 0; c < 3; c++) t[c] = std::stoi(faces[i][1 + c]) - first;
    m.faces.push_back(t);
    m.facemarkers.push_back(facemarked ? std::stoi(faces[i].back()) : 0);
  }
  auto edges = records(stem + ".edge", &m.hasedges);
  const bool edgemarked = !edges.empty() && edges[0].size() > 1 && edges[0][1] != "0";
  for (size_t i = 1; i < edges.size(); i++) {
    m.edges.push_back({std::stoi(edges[i][1]) - first, std::stoi(edges[i][2]) - first});
    m.edgemarkers.push_back(edgemarked ? std::stoi(edges[i].back()) : 0);
  }
  return m;
}

std::string fixturedir() { return std::string(ORVANE_EXAMPLES) + "/../tests/fixtures/plc"; }

fixturerun runfixture(const std::string &name, const std::string &switches, const options &opt) {
  fixturerun r;
  r.dir = harness::tempdir();
  harness::writefile(r.dir, name + ".poly", harness::readfile(fixturedir(), name + ".poly"));
  r.result = harness::runorvane(r.dir, switches + " " + name + ".poly");
  r.in = loadpoly(r.dir, name);
  if (r.result.status == 0) {
    r.out = loadmesh(r.dir, name + ".1");
    r.rep = check(r.in, r.out, opt);
  }
  return r;
}

report check(const plc &in, const mesh &out, const options &opt) {
  report rep;
  const long n = static_cast<long>(out.nodes.size());
  if (opt.inputnodes) {
    if (out.nodes.size() < in.points.size()) {
      rep.failure = fmt("%ld nodes written for %ld input points", n, static_cast<long>(in.points.size()));
      return rep;
    }
    for (size_t i = 0; i < in.points.size(); i++) {
      if (out.nodes[i] != in.points[i]) {
        rep.failure = fmt("node %ld is not input point %ld", static_cast<long>(i), static_cast<long>(i));
        return rep;
      }
    }
  }
  std::vector<qxyz> q;
  for (const xyz &p : out.nodes) q.push_back(exact(p));
  // The squared slack distance (opt.slack of the input's diagonal).
  mpq_class slack2 = 0;
  if (opt.slack > 0 && !in.points.empty()) {
    qxyz lo = exact(in.points[0]), hi = lo;
    for (const xyz &p : in.points) {
      const qxyz e = exact(p);
      for (int k = 0; k < 3; k++) {
        if (e[k] < lo[k]) lo[k] = e[k];
        if (e[k] > hi[k]) hi[k] = e[k];
      }
    }
    const qxyz d = minus(hi, lo);
    slack2 = dot(d, d) * mpq_class(opt.slack) * mpq_class(opt.slack);
  }
  // P on the plane through O with normal N, within the slack.
  auto onplane = [&](const qxyz &n, const qxyz &o, const qxyz &p) {
    const mpq_class h = dot(n, minus(p, o));
    return sgn(h) == 0 || (sgn(slack2) > 0 && h * h <= slack2 * dot(n, n));
  };

  // Orientation, and the faces of the tetrahedra with the sides they are
  // seen from: a face may border one tetrahedron, or two on opposite sides.
  struct faceuse {
    int count = 0;
    int side = 0;
  };
  std::map<std::array<int, 3>, faceuse> facemap;
  std::set<std::array<int, 2>> meshedges;
  std::set<std::array<int, 4>> seen;
  for (size_t t = 0; t < out.tets.size(); t++) {
    const auto &v = out.tets[t];
    for (int c = 0; c < 4; c++) {
      if (v[c] < 0 || v[c] >= n) {
        rep.failure = fmt("tetrahedron %ld names node %ld, outside the node list", static_cast<long>(t), v[c]);
        return rep;
      }
    }
    const mpq_class vol = dot(cross(minus(q[v[1]], q[v[0]]), minus(q[v[2]], q[v[0]])), minus(q[v[3]], q[v[0]])) / 6;
    if (sgn(vol) <= 0) {
      rep.failure = fmt("tetrahedron %ld is not positively oriented", static_cast<long>(t));
      return rep;
    }
    rep.volume += vol;
    std::array<int, 4> key = v;
    std::sort(key.begin(), key.end());
    if (!seen.insert(key).second) {
      rep.failure = fmt("tetrahedron %ld is listed twice", static_cast<long>(t));
      return rep;
    }
    for (int c = 0; c < 4; c++) {
      std::array<int, 3> f;
      int k = 0;
      for (int d = 0; d < 4; d++) {
        if (d != c) f[k++] = v[d];
      }
      std::sort(f.begin(), f.end());
      const int s = sgn(dot(cross(minus(q[f[1]], q[f[0]]), minus(q[f[2]], q[f[0]])), minus(q[v[c]], q[f[0]])));
      faceuse &u = facemap[f];
      if (u.count == 2 || (u.count == 1 && u.side == s)) {
        rep.failure = fmt("face %ld %ld %ld is shared wrongly (overlapping tetrahedra)", f[0], f[1], f[2]);
        return rep;
      }
      u.count++;
      u.side = s;
    }
    for (int a = 0; a < 4; a++) {
      for (int b = a + 1; b < 4; b++) meshedges.insert({std::min(v[a], v[b]), std::max(v[a], v[b])});
    }
  }
  if (opt.checkvolume && rep.volume != opt.volume &&
      !(opt.bentmerge && abs(rep.volume - opt.volume) <= abs(opt.volume) * mpq_class(opt.slack))) {
    rep.failure = "the volumes add up to " + rep.volume.get_str() + ", not " + opt.volume.get_str();
    return rep;
  }
  if (opt.bentmerge) return rep;

  // Facets: every face on a facet is found, the boundary faces lie on
  // facets, and the faces of each facet cover its area. Coplanar facets of
  // one marker count as one region (mergedgroups()): merging them may drop
  // the sides between them, so a face may cross from one into the next.
  std::vector<facetgeom> geom;
  for (const auto &fc : in.facets) geom.push_back(makegeom(in, fc));
  const std::vector<size_t> group = mergedgroups(in, geom);
  std::vector<mpq_class> covered(in.facets.size(), 0), area(in.facets.size(), 0);
  for (size_t k = 0; k < geom.size(); k++) {
    if (!geom[k].flat) area[group[k]] += geom[k].area;
  }
  std::map<std::array<int, 3>, int> filemarker;
  for (size_t i = 0; i < out.faces.size(); i++) {
    std::array<int, 3> f = out.faces[i];
    std::sort(f.begin(), f.end());
    filemarker[f] = out.facemarkers[i];
  }
  for (const auto &entry : facemap) {
    const std::array<int, 3> &f = entry.first;
    std::vector<size_t> on;  // the groups that hold the face
    // With -c a flat exterior tetrahedron may lie on a facet, or a sliver
    // on a hull segment, its faces within a rounding error of the facet's
    // subfaces or of the segment's line; only the face file tells them
    // apart.
    const int inputs = static_cast<int>(in.points.size());
    const bool rounded = opt.slack > 0 && (f[0] >= inputs || f[1] >= inputs || f[2] >= inputs);
    if (opt.hullboundary && rounded && out.hasfaces && filemarker.count(f) == 0) continue;
    for (size_t k = 0; k < geom.size(); k++) {
      const facetgeom &g = geom[k];
      if (g.flat || group[k] != k) continue;
      bool coplanar = true;
      for (int c = 0; c < 3 && coplanar; c++) coplanar = onplane(g.normal, g.origin, q[f[c]]);
      if (!coplanar) continue;
      // In the projection of the group's plane, which every member shares.
      const auto a = project(q[f[0]], g.dropaxis), b = project(q[f[1]], g.dropaxis), c = project(q[f[2]], g.dropaxis);
      const std::array<mpq_class, 2> centroid = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3};
      auto ingroup = [&](const std::array<mpq_class, 2> &p, int least) {
        for (size_t j = k; j < geom.size(); j++) {
          if (group[j] == k && inregion(geom[j], p) >= least) return true;
        }
        return false;
      };
      // A centroid strictly inside, or on a side between two members.
      if (!ingroup(centroid, 1) && !ingroup(centroid, 0)) continue;
      if (!ingroup(centroid, 1)) {
        int members = 0;
        for (size_t j = k; j < geom.size(); j++) members += group[j] == k && inregion(geom[j], centroid) >= 0;
        if (members < 2) continue;
      }
      // With slack a Steiner corner may lie a rounding error outside.
      auto inside = [&](int node, const std::array<mpq_class, 2> &p) {
        return ingroup(p, 0) || (opt.slack > 0 && node >= static_cast<int>(in.points.size()));
      };
      if (!inside(f[0], a) || !inside(f[1], b) || !inside(f[2], c)) {
        rep.failure = fmt("face %ld %ld %ld sticks out of facet %ld", f[0], f[1], f[2], static_cast<long>(k));
        return rep;
      }
      covered[k] += abs(cross2(a, b, c)) / 2;
      on.push_back(k);
    }
    if (entry.second.count == 1) {
      rep.boundaryfaces++;
      if (on.empty() && !opt.hullboundary) {
        rep.failure = fmt("boundary face %ld %ld %ld lies on no input facet", f[0], f[1], f[2]);
        return rep;
      }
      if (on.empty() && !outsidehull(in, q, f, entry.second.side, opt.slack > 0)) {
        rep.failure = fmt("boundary face %ld %ld %ld lies on no input facet and inside the hull", f[0], f[1], f[2]);
        return rep;
      }
    }
    if (on.empty()) continue;
    rep.facetfaces++;
    if (out.hasfaces) {
      auto it = filemarker.find(f);
      if (it == filemarker.end()) {
        rep.failure = fmt("face %ld %ld %ld on facet %ld is not in the face file", f[0], f[1], f[2], static_cast<long>(on[0]));
        return rep;
      }
      if (opt.markers) {
        bool match = false;
        for (size_t k : on) match = match || in.facets[k].marker == it->second;  // one marker per group
        if (!match) {
          rep.failure = fmt("face %ld %ld %ld has marker %ld, not its facet's", f[0], f[1], f[2], it->second);
          return rep;
        }
      }
    }
  }
  for (size_t k = 0; k < geom.size(); k++) {
    if (!geom[k].flat && group[k] == k && covered[k] != area[k] &&
        (opt.slack == 0 || abs(covered[k] - area[k]) > area[k] * mpq_class(opt.slack))) {
      rep.failure = "facet " + std::to_string(k) + " is covered by area " + covered[k].get_str() + " of " +
                    area[k].get_str() + " (projected)";
      return rep;
    }
  }

  // Segments: the sides of the polygons, each a chain of mesh edges.
  std::map<std::array<int, 2>, std::vector<size_t>> sides;
  for (size_t k = 0; k < in.facets.size(); k++) {
    for (const auto &poly : in.facets[k].polygons) {
      const size_t m = poly.size();
      if (m < 2) continue;
      for (size_t i = 0; i < (m == 2 ? 1 : m); i++) {
        const int a = poly[i], b = poly[(i + 1) % m];
        if (a == b) continue;
        std::vector<size_t> &owners = sides[{std::min(a, b), std::max(a, b)}];
        if (std::find(owners.begin(), owners.end(), k) == owners.end()) owners.push_back(k);
      }
    }
  }
  std::set<std::array<int, 2>> fileedges;
  for (const auto &e : out.edges) fileedges.insert({std::min(e[0], e[1]), std::max(e[0], e[1])});
  for (const auto &entry : sides) {
    const int a = entry.first[0], b = entry.first[1];
    const std::vector<size_t> &owners = entry.second;
    if (opt.mergedsides && owners.size() == 2 && in.facets[owners[0]].marker == in.facets[owners[1]].marker &&
        !geom[owners[0]].flat && !geom[owners[1]].flat && iszero(cross(geom[owners[0]].normal, geom[owners[1]].normal))) {
      continue;
    }
    const qxyz qa = exact(in.points[a]), qb = exact(in.points[b]);
    const qxyz dir = minus(qb, qa);
    const mpq_class len2 = dot(dir, dir);
    std::vector<std::pair<mpq_class, int>> along;
    for (long p = 0; p < n; p++) {
      const qxyz d = minus(q[p], qa);
      const qxyz off = cross(d, dir);
      if (!iszero(off) && !(sgn(slack2) > 0 && dot(off, off) <= slack2 * len2)) continue;
      const mpq_class t = dot(d, dir) / len2;
      if (sgn(t) >= 0 && t <= 1) along.push_back({t, static_cast<int>(p)});
    }
    std::sort(along.begin(), along.end());
    for (size_t i = 0; i + 1 < along.size(); i++) {
      const int u = along[i].second, v = along[i + 1].second;
      if (along[i].first == along[i + 1].first) {
        rep.failure = fmt("nodes %ld and %ld coincide on segment %ld-%ld", u, v, a, b);
        return rep;
      }
      const std::array<int, 2> e = {std::min(u, v), std::max(u, v)};
      if (meshedges.count(e) == 0) {
        rep.failure = fmt("segment %ld-%ld: piece %ld-%ld is not a mesh edge", a, b, u, v);
        return rep;
      }
      if (out.hasedges && fileedges.count(e) == 0) {
        rep.failure = fmt("segment %ld-%ld: piece %ld-%ld is not in the edge file", a, b, u, v);
        return rep;
      }
    }
  }
  return rep;
}

std::string checksurface(const plc &in, const std::vector<xyz> &nodes,
                         const std::vector<std::array<int, 3>> &faces, const std::vector<int> &markers) {
  std::vector<qxyz> q;
  for (const xyz &p : nodes) q.push_back(exact(p));
  std::vector<facetgeom> geom;
  for (const auto &fc : in.facets) geom.push_back(makegeom(in, fc));
  const std::vector<size_t> group = mergedgroups(in, geom);
  std::vector<mpq_class> covered(geom.size(), 0), area(geom.size(), 0);
  for (size_t k = 0; k < geom.size(); k++) {
    if (!geom[k].flat) area[group[k]] += geom[k].area;
  }
  for (size_t i = 0; i < faces.size(); i++) {
    const std::array<int, 3> &f = faces[i];
    long found = -1;
    for (size_t k = 0; k < geom.size() && found < 0; k++) {
      const facetgeom &g = geom[k];
      if (g.flat || in.facets[k].marker != markers[i]) continue;
      bool coplanar = true;
      for (int c = 0; c < 3 && coplanar; c++) coplanar = sgn(dot(g.normal, minus(q[f[c]], g.origin))) == 0;
      if (!coplanar) continue;
      const auto a = project(q[f[0]], g.dropaxis), b = project(q[f[1]], g.dropaxis), c = project(q[f[2]], g.dropaxis);
      const std::array<mpq_class, 2> centroid = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3};
      if (inregion(g, centroid) <= 0) continue;
      const mpq_class twice = abs(cross2(a, b, c));
      if (sgn(twice) == 0) return fmt("face %ld %ld %ld is flat", f[0], f[1], f[2]);
      covered[group[k]] += twice / 2;
      found = static_cast<long>(k);
    }
    if (found < 0) return fmt("face %ld %ld %ld (marker %ld) lies on no facet with its marker", f[0], f[1], f[2], markers[i]);
  }
  for (size_t k = 0; k < geom.size(); k++) {
    if (group[k] == k && covered[k] != area[k]) {
      return "facet " + std::to_string(k) + " (with its coplanar neighbours of one marker) is covered by area " +
             covered[k].get_str() + " of " + area[k].get_str() + " (projected)";
    }
  }
  return "";
}

}  // namespace plccheck
