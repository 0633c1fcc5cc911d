// plcgen.cpp: the seeded PLC generator (see plcgen.h). The random numbers are
// the raw words of a Mersenne twister reduced by hand, so a seed gives the
// same input with every standard library.
#include "plcgen.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>

namespace plcgen {
namespace {

typedef plccheck::xyz xyz;
typedef std::array<mpq_class, 3> qxyz;

struct rng {
  std::mt19937 g;
  explicit rng(unsigned seed) : g(seed) {}
  int below(int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T, size_t N>
  T pick(const T (&a)[N]) {
    return a[below(static_cast<int>(N))];
  }
};

qxyz exact(const xyz &p) { return {mpq_class(p[0]), mpq_class(p[1]), mpq_class(p[2])}; }

// Six times the signed volume of (o, a, b, c).
mpq_class det(const xyz &o, const xyz &a, const xyz &b, const xyz &c) {
  const qxyz q = exact(o), u = exact(a), v = exact(b), w = exact(c);
  mpq_class d[3][3];
  for (int k = 0; k < 3; k++) {
    d[0][k] = u[k] - q[k];
    d[1][k] = v[k] - q[k];
    d[2][k] = w[k] - q[k];
  }
  return d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) - d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
         d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
}

struct builder {
  input in;
  std::map<xyz, int> index;

  int point(const xyz &p) {
    auto it = index.find(p);
    if (it != index.end()) return it->second;
    const int i = static_cast<int>(in.plc.points.size());
    in.plc.points.push_back(p);
    index[p] = i;
    return i;
  }
  void facet(const std::vector<std::vector<int>> &polygons, int marker) {
    plccheck::plc::facet f;
    f.polygons = polygons;
    f.marker = marker;
    in.plc.facets.push_back(f);
  }
};

// ---- Boxes cut into grids ----

struct gridbox {
  gridbox(rng &rr, builder &bb) : r(rr), b(bb) {}
  rng &r;
  builder &b;
  std::vector<double> brk[3];   // the grid planes along each axis
  std::vector<int> internal;    // x indices of the internal facets
  xyz holelo{}, holehi{};
  bool hole = false;

  xyz at(int a, int ia, int u, int iu, int v, int iv) const {
    xyz p;
    p[a] = brk[a][ia];
    p[u] = brk[u][iu];
    p[v] = brk[v][iv];
    return p;
  }
  // A point at fractions FU, FV of the grid cell (IU, IV) of the plane
  // A = brk[a][ia].
  xyz incell(int a, int ia, int iu, int iv, double fu, double fv) const {
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    xyz p;
    p[a] = brk[a][ia];
    p[u] = brk[u][iu] + (brk[u][iu + 1] - brk[u][iu]) * fu;
    p[v] = brk[v][iv] + (brk[v][iv + 1] - brk[v][iv]) * fv;
    return p;
  }

  // The facets of the rectangle A = brk[a][ia] spanning the grid: one quad
  // or two triangles per cell, or one polygon through every grid point on its
  // border with the grid points inside as isolated vertices and the lines
  // where internal facets meet it as chains of segments.
  void plane(int a, int ia, int marker, bool withlines) {
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    const int nu = static_cast<int>(brk[u].size()) - 1, nv = static_cast<int>(brk[v].size()) - 1;
    auto p = [&](int iu, int iv) { return b.point(at(a, ia, u, iu, v, iv)); };
    auto online = [&](int axis, int i) {
      if (!withlines || axis != 0) return false;
      for (int k : internal) {
        if (k == i) return true;
      }
      return false;
    };
    const int mode = r.below(3);
    if (mode < 2) {
      const bool cellmarkers = r.chance(30);
      for (int iu = 0; iu < nu; iu++) {
        for (int iv = 0; iv < nv; iv++) {
          const int mk = cellmarkers ? r.between(1, 3) : marker;
          const int c00 = p(iu, iv), c10 = p(iu + 1, iv), c11 = p(iu + 1, iv + 1), c01 = p(iu, iv + 1);
          if (mode == 0) {
            std::vector<std::vector<int>> polys = {{c00, c10, c11, c01}};
            if (r.chance(15)) polys.push_back({b.point(incell(a, ia, iu, iv, 0.5, 0.5))});
            b.facet(polys, mk);
          } else if (r.chance(50)) {
            b.facet({{c00, c10, c11}}, mk);
            b.facet({{c00, c11, c01}}, mk);
          } else {
            b.facet({{c00, c10, c01}}, mk);
            b.facet({{c10, c11, c01}}, mk);
          }
        }
      }
      return;
    }
    std::vector<std::vector<int>> polys(1);
    std::vector<int> &loop = polys[0];
    for (int iu = 0; iu < nu; iu++) loop.push_back(p(iu, 0));
    for (int iv = 0; iv < nv; iv++) loop.push_back(p(nu, iv));
    for (int iu = nu; iu > 0; iu--) loop.push_back(p(iu, nv));
    for (int iv = nv; iv > 0; iv--) loop.push_back(p(0, iv));
    const bool isolated = r.chance(60);
    for (int iu = 1; iu < nu; iu++) {
      for (int iv = 1; iv < nv; iv++) {
        if (!online(u, iu) && !online(v, iv) && isolated) polys.push_back({p(iu, iv)});
      }
    }
    for (int iu = 1; iu < nu; iu++) {
      if (!online(u, iu)) continue;
      for (int iv = 0; iv < nv; iv++) polys.push_back({p(iu, iv), p(iu, iv + 1)});
    }
    for (int iv = 1; iv < nv; iv++) {
      if (!online(v, iv)) continue;
      for (int iu = 0; iu < nu; iu++) polys.push_back({p(iu, iv), p(iu + 1, iv)});
    }
    b.facet(polys, marker);
  }

  bool inhole(const xyz &p) const {
    if (!hole) return false;
    for (int k = 0; k < 3; k++) {
      if (p[k] < holelo[k] || p[k] > holehi[k]) return false;
    }
    return true;
  }

  void make() {
    static const double steps[] = {1, 0.5, 0.1, 0.001, 3, 1024};
    static const double stretches[] = {1, 1, 2, 0.5, 3};
    static const double offsets[] = {0, -2.5, 100, 1e4, -0.3};
    std::string kind = "grid box";
    const bool thin = r.chance(10);
    const double base = r.pick(steps);
    for (int a = 0; a < 3; a++) {
      double step = base * r.pick(stretches);
      if (thin && a == 2) step = base * 1e-4;
      const double offset = r.pick(offsets);
      const int cells = r.between(1, 4);
      double pos = 0;
      brk[a].push_back(offset);
      for (int k = 0; k < cells; k++) {
        double gap = r.between(1, 3);
        if (r.chance(6) && !(thin && a == 2)) {
          // A short edge makes a thin layer of cells across the box, which
          // a quality mesh fills with millions of tetrahedra.
          gap = 1e-3;
          kind += ", short edge";
          b.in.nearfeatures = true;
          b.in.refinable = false;
        }
        pos += gap;
        brk[a].push_back(offset + pos * step);
      }
    }
    if (thin) {
      kind += ", thin";
      b.in.refinable = false;
    }
    const int nx = static_cast<int>(brk[0].size()) - 1;
    for (int k = 1; k < nx; k++) {
      if (r.chance(50)) internal.push_back(k);
    }
    if (!internal.empty()) kind += ", " + std::to_string(internal.size()) + " internal";

    for (int a = 0; a < 3; a++) {
      const int last = static_cast<int>(brk[a].size()) - 1;
      plane(a, 0, r.between(1, 3), true);
      plane(a, last, r.between(1, 3), true);
    }
    for (int k : internal) plane(0, k, 4 + k, false);

    // The volume, and a hole in the middle of one grid cell.
    mpq_class vol = 1;
    for (int a = 0; a < 3; a++) vol *= mpq_class(brk[a].back()) - mpq_class(brk[a].front());
    b.in.volume = vol;
    if (r.chance(30)) {
      hole = true;
      kind += ", hole";
      mpq_class hv = 1;
      for (int a = 0; a < 3; a++) {
        const int c = r.below(static_cast<int>(brk[a].size()) - 1);
        const double lo = brk[a][c], d = brk[a][c + 1] - lo;
        holelo[a] = lo + d * 0.375;
        holehi[a] = lo + d * 0.625;
        hv *= mpq_class(holehi[a]) - mpq_class(holelo[a]);
      }
      b.in.volume -= hv;
      std::vector<int> c(8);
      for (int k = 0; k < 8; k++) {
        c[k] = b.point({(k & 1) ? holehi[0] : holelo[0], (k & 2) ? holehi[1] : holelo[1], (k & 4) ? holehi[2] : holelo[2]});
      }
      const int sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
      for (const auto &s : sides) b.facet({{c[s[0]], c[s[1]], c[s[2]], c[s[3]]}}, 9);
      b.in.plc.holes.push_back({(holelo[0] + holehi[0]) / 2, (holelo[1] + holehi[1]) / 2, (holelo[2] + holehi[2]) / 2});
    }

    // Regions: one per slab between internal facets, each with its point a
    // quarter into the slab's first grid cell, away from the hole.
    if (!internal.empty() || r.chance(50)) {
      std::vector<int> starts = {0};
      for (int k : internal) starts.push_back(k);
      b.in.axis = 0;
      for (size_t s = 0; s < starts.size(); s++) {
        const int i = starts[s];
        const xyz at = {brk[0][i] + (brk[0][i + 1] - brk[0][i]) * 0.25, brk[1][0] + (brk[1][1] - brk[1][0]) * 0.25,
                        brk[2][0] + (brk[2][1] - brk[2][0]) * 0.25};
        // Whole numbers: attributes are kept as ints.
        const double attr = r.chance(20) ? -3.0 * static_cast<double>(s + 1) : 10.0 * static_cast<double>(s + 1);
        const int end = s + 1 < starts.size() ? starts[s + 1] : nx;
        const double slab = (brk[0][end] - brk[0][i]) * (brk[1].back() - brk[1][0]) * (brk[2].back() - brk[2][0]);
        b.in.regions.push_back({at, attr, slab / r.between(5, 40)});
        b.in.attributes.push_back(attr);
        if (s > 0) b.in.thresholds.push_back(brk[0][i]);
      }
    }

    // Free points in the volume on fractions of the grid cells (ties of
    // many cospherical points), and some a tiny distance off a facet.
    static const double fractions[] = {0.125, 0.25, 0.5, 0.75, 0.875};
    const int free = r.between(0, 6);
    for (int k = 0; k < free; k++) {
      xyz p;
      for (int a = 0; a < 3; a++) {
        const int c = r.below(static_cast<int>(brk[a].size()) - 1);
        p[a] = brk[a][c] + (brk[a][c + 1] - brk[a][c]) * r.pick(fractions);
      }
      if (!inhole(p)) b.point(p);
    }
    if (r.chance(30)) {
      static const double eps[] = {1e-9, 1e-7, 1e-5};
      const double e = r.pick(eps);
      const int a = r.below(3);
      const int u = (a + 1) % 3, v = (a + 2) % 3;
      const int last = static_cast<int>(brk[a].size()) - 1;
      int ia = r.chance(50) ? 0 : last;
      double dir = ia == 0 ? 1 : -1;
      if (a == 0 && !internal.empty() && r.chance(50)) {
        ia = internal[static_cast<size_t>(r.below(static_cast<int>(internal.size())))];
        dir = r.chance(50) ? 1 : -1;
      }
      xyz p = incell(a, ia, r.below(static_cast<int>(brk[u].size()) - 1), r.below(static_cast<int>(brk[v].size()) - 1),
                     0.25, 0.25);
      p[a] += dir * e * (brk[a][1] - brk[a][0]);
      // Far from the origin a thin cell's offset can be below the spacing
      // of doubles there, and the point would land on the facet itself:
      // it is then moved off by a few units in the last place instead.
      if (p[a] == brk[a][ia]) {
        for (int k = 0; k < 4; k++) p[a] = std::nextafter(p[a], dir * HUGE_VAL);
      }
      if (!inhole(p)) {
        b.point(p);
        b.in.nearfeatures = true;
        char buf[64];
        std::snprintf(buf, sizeof buf, ", point %g off a facet", e);
        kind += buf;
      }
    }

    // Deliberately invalid inputs.
    const int bad = r.below(100);
    if (bad < 4) {
      // A free point inside a facet that does not list it.
      const int a = r.below(3);
      const int ia = r.chance(50) ? 0 : static_cast<int>(brk[a].size()) - 1;
      b.point(incell(a, ia, 0, 0, 0.25, 0.5));
      b.in.status = 3;
      kind += ", INVALID point in a facet";
    } else if (bad < 8) {
      // A triangle from inside the box through its top face.
      const xyz lo = {brk[0][0], brk[1][0], brk[2][0]}, hi = {brk[0].back(), brk[1].back(), brk[2].back()};
      auto mix = [&](double fx, double fy, double fz) {
        return xyz{lo[0] + (hi[0] - lo[0]) * fx, lo[1] + (hi[1] - lo[1]) * fy, lo[2] + (hi[2] - lo[2]) * fz};
      };
      const xyz p0 = mix(0.3, 0.3, 0.6), p1 = mix(0.7, 0.35, 0.6), p2 = mix(0.5, 0.7, 1.5);
      if (!inhole(p0) && !inhole(p1)) {
        b.facet({{b.point(p0), b.point(p1), b.point(p2)}}, 8);
        b.in.status = 3;
        b.in.convex = false;
        kind += ", INVALID piercing triangle";
      }
    } else if (bad < 10) {
      // The header promises a point more than the file lists.
      b.in.extrapoints = 1;
      b.in.status = 10;
      kind += ", INVALID point count";
    }
    b.in.kind = kind;
  }
};

// ---- Stacked prisms over a convex polygon ----

void prisms(rng &r, builder &b) {
  const int n = r.between(3, 8);
  const double radius = r.between(10, 40);
  const bool lattice = r.chance(50);
  std::vector<std::array<double, 2>> base;
  for (int tries = 0; tries < 20; tries++) {
    base.clear();
    for (int k = 0; k < n; k++) {
      const double t = 2 * M_PI * (k + 0.3 * (r.below(100) / 100.0 - 0.5)) / n;
      double x = radius * std::cos(t), y = radius * std::sin(t);
      if (lattice) {
        x = std::round(x);
        y = std::round(y);
      }
      base.push_back({x, y});
    }
    bool convex = true;
    for (int k = 0; k < n && convex; k++) {
      const auto &p = base[k], &q = base[(k + 1) % n], &s = base[(k + 2) % n];
      const mpq_class c = (mpq_class(q[0]) - p[0]) * (mpq_class(s[1]) - p[1]) - (mpq_class(q[1]) - p[1]) * (mpq_class(s[0]) - p[0]);
      convex = sgn(c) > 0;
    }
    if (convex) break;
    if (tries == 19) {
      base.clear();
      for (int k = 0; k < n; k++) base.push_back({radius * std::cos(2 * M_PI * k / n), radius * std::sin(2 * M_PI * k / n)});
    }
  }
  static const double hsteps[] = {1, 0.1, 0.25, 1e-3};
  static const double offsets[] = {0, 1e3, -17.25, 0.1};
  const double hstep = r.pick(hsteps);
  const xyz off = {r.pick(offsets), r.pick(offsets), r.pick(offsets)};
  const int layers = r.between(1, 3);
  std::string kind = "prisms n=" + std::to_string(n) + " layers=" + std::to_string(layers);
  if (lattice) kind += ", lattice";

  std::vector<std::vector<int>> rings;
  std::vector<double> levels;
  double z = 0, turn = 0;
  std::vector<double> twists, heights;
  for (int l = 0; l < layers; l++) heights.push_back(r.between(1, 10) * hstep);
  double total = 0;
  for (double h : heights) total += h;
  // A disc much flatter than wide needs millions of tetrahedra to refine;
  // twisted, its side triangles meet the top and bottom at angles below the
  // tolerance of the overlap test, which then reports them.
  const bool flat = total < radius / 20;
  if (flat) {
    b.in.refinable = false;
    kind += ", flat";
  }
  for (int l = 0; l <= layers; l++) {
    if (l > 0) {
      z += heights[static_cast<size_t>(l - 1)];
      const double t = r.chance(30) || flat ? 0 : M_PI / n * r.between(1, 8) / 10.0 * (r.chance(50) ? 1 : -1);
      twists.push_back(t);
      turn += t;
    }
    std::vector<int> ring;
    for (const auto &p : base) {
      double x = p[0], y = p[1];
      if (turn != 0) {
        x = p[0] * std::cos(turn) - p[1] * std::sin(turn);
        y = p[0] * std::sin(turn) + p[1] * std::cos(turn);
      }
      if (lattice) {
        x = std::round(x);
        y = std::round(y);
      }
      ring.push_back(b.point({x + off[0], y + off[1], z + off[2]}));
    }
    rings.push_back(ring);
    levels.push_back(z + off[2]);
  }
  const auto &pts = b.in.plc.points;
  mpq_class six = 0;
  const xyz o = pts[static_cast<size_t>(rings[0][0])];
  // Bottom and top: fans for the volume, with outward normals.
  for (int k = 1; k + 1 < n; k++) {
    six += det(o, pts[rings[0][0]], pts[rings[0][k + 1]], pts[rings[0][k]]);
    six += det(o, pts[rings[layers][0]], pts[rings[layers][k]], pts[rings[layers][k + 1]]);
  }
  b.facet({rings[0]}, 1);
  b.facet({rings[layers]}, 2);
  for (int l = 1; l < layers; l++) b.facet({rings[l]}, 7);
  for (int l = 0; l < layers; l++) {
    const bool quads = twists[l] == 0 && r.chance(50);
    const int diagonal = r.below(3);  // 0, 1: every side alike, 2: by chance
    if (twists[l] != 0) {
      char buf[48];
      std::snprintf(buf, sizeof buf, ", twist %.3f", twists[l]);
      kind += buf;
    }
    for (int k = 0; k < n; k++) {
      const int b0 = rings[l][k], b1 = rings[l][(k + 1) % n];
      const int t0 = rings[l + 1][k], t1 = rings[l + 1][(k + 1) % n];
      const int mk = r.chance(20) ? 4 : 3;
      if (quads) {
        b.facet({{b0, b1, t1, t0}}, mk);
        six += det(o, pts[b0], pts[b1], pts[t1]) + det(o, pts[b0], pts[t1], pts[t0]);
      } else if (diagonal == 0 || (diagonal == 2 && r.chance(50))) {
        b.facet({{b0, b1, t1}}, mk);
        b.facet({{b0, t1, t0}}, mk);
        six += det(o, pts[b0], pts[b1], pts[t1]) + det(o, pts[b0], pts[t1], pts[t0]);
      } else {
        b.facet({{b0, b1, t0}}, mk);
        b.facet({{b1, t1, t0}}, mk);
        six += det(o, pts[b0], pts[b1], pts[t0]) + det(o, pts[b1], pts[t1], pts[t0]);
      }
    }
  }
  b.in.volume = six / 6;
  bool twisted = false;
  for (double t : twists) twisted = twisted || t != 0;
  b.in.convex = !twisted;
  b.in.slanted = true;
  if (layers > 1 || r.chance(50)) {
    b.in.axis = 2;
    for (int l = 0; l < layers; l++) {
      const double attr = l + 1;
      b.in.regions.push_back({{off[0], off[1], (levels[l] + levels[l + 1]) / 2}, attr, 0});
      b.in.attributes.push_back(attr);
      if (l > 0) b.in.thresholds.push_back(levels[l]);
    }
    const double each = b.in.volume.get_d() / layers / r.between(5, 30);
    for (auto &reg : b.in.regions) reg.maxvolume = each;
  }
  b.in.kind = kind;
}

}  // namespace

std::string input::poly() const {
  std::ostringstream s;
  char buf[160];
  s << "# " << kind << "\n" << plc.points.size() + static_cast<size_t>(extrapoints) << " 3 0 0\n";
  for (size_t i = 0; i < plc.points.size(); i++) {
    std::snprintf(buf, sizeof buf, "%zu %.17g %.17g %.17g\n", i + 1, plc.points[i][0], plc.points[i][1], plc.points[i][2]);
    s << buf;
  }
  s << plc.facets.size() << " 1\n";
  for (const auto &f : plc.facets) {
    s << f.polygons.size() << " 0 " << f.marker << "\n";
    for (const auto &p : f.polygons) {
      s << p.size();
      for (int v : p) s << " " << v + 1;
      s << "\n";
    }
  }
  s << plc.holes.size() << "\n";
  for (size_t i = 0; i < plc.holes.size(); i++) {
    std::snprintf(buf, sizeof buf, "%zu %.17g %.17g %.17g\n", i + 1, plc.holes[i][0], plc.holes[i][1], plc.holes[i][2]);
    s << buf;
  }
  s << regions.size() << "\n";
  for (size_t i = 0; i < regions.size(); i++) {
    const region &g = regions[i];
    std::snprintf(buf, sizeof buf, "%zu %.17g %.17g %.17g %.17g %.17g\n", i + 1, g.at[0], g.at[1], g.at[2], g.attribute,
                  g.maxvolume);
    s << buf;
  }
  return s.str();
}

double input::attributeat(const std::array<mpq_class, 3> &centroid) const {
  size_t k = 0;
  while (k < thresholds.size() && centroid[static_cast<size_t>(axis)] > mpq_class(thresholds[k])) k++;
  return attributes.empty() ? 0 : attributes[k];
}

input generate(unsigned seed) {
  rng r(seed * 2654435761u + 12345u);
  builder b;
  if (r.chance(60)) {
    gridbox g(r, b);
    g.make();
  } else {
    prisms(r, b);
  }
  b.in.kind = "seed " + std::to_string(seed) + ": " + b.in.kind;
  return b.in;
}

}  // namespace plcgen
