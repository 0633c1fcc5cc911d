// delaunaycheck.cpp: point families, in-process construction and the exact
// checker of Delaunay and regular tetrahedralizations (see delaunaycheck.h).

#include "delaunay/delaunaycheck.h"

#include <cstdio>
#include <map>
#include <random>
#include <sstream>

#include "predicates/predicates.h"

namespace dtest {

// Makes point families, builds tetrahedralizations from them in process, and judges the finished
// mesh in rational arithmetic. setinput fills the switches and the point list, and built runs the
// construction and owns the mesh. checkdelaunay then walks the tetrahedra and after them the
// points, which it compares with the corners gathered in the first walk, and returns at the first
// failure. Its orientation, sphere and volume tests use mpq_class, so rounding in the mesh's own
// predicates cannot hide an error.
std::vector<pt> randompoints(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<pt> pts;
  for (int i = 0; i < n; i++) pts.push_back({u(gen), u(gen), u(gen)});
  return pts;
}

// The eight corners of each unit cell lie on one sphere, so for k >= 2 the result has exact ties.
// k = 3 gives 27 points.
std::vector<pt> lattice(int k) {
  std::vector<pt> pts;
  for (int i = 0; i < k; i++)
    for (int j = 0; j < k; j++)
      for (int l = 0; l < k; l++) pts.push_back({double(i), double(j), double(l)});
  return pts;
}

// Integer solutions of x^2 + y^2 + z^2 = 25 lie on the sphere without rounding: 6 like (5, 0, 0)
// and 24 like (0, 3, 4), 30 points in all.
std::vector<pt> cospherical() {
  std::vector<pt> pts;
  for (int x = -5; x <= 5; x++)
    for (int y = -5; y <= 5; y++)
      for (int z = -5; z <= 5; z++)
        if (x * x + y * y + z * z == 25) pts.push_back({double(x), double(y), double(z)});
  return pts;
}

std::vector<pt> withduplicates(int n, unsigned seed) {
  std::vector<pt> pts = randompoints(n, seed);
  std::mt19937 gen(seed + 1);
  // Picks come from the growing list, so a copy may be copied again. n = 10 adds 2 copies, n below
  // 4 none.
  for (int i = 0; i < n / 4; i++) pts.push_back(pts[gen() % pts.size()]);
  std::shuffle(pts.begin(), pts.end(), gen);
  return pts;
}

// eps must not be negative, as it bounds the distribution on both sides; a small one leaves the
// lattice's ties almost, but no longer exactly, in place.
std::vector<pt> neardegenerate(int k, double eps, unsigned seed) {
  std::vector<pt> pts = lattice(k);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-eps, eps);
  for (pt &p : pts) {
    p.x += u(gen);
    p.y += u(gen);
    p.z += u(gen);
  }
  return pts;
}

std::vector<pt> onplanes(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<pt> pts;
  for (int i = 0; i < n; i++) {
    double a = u(gen), b = u(gen);
    // Two parallel planes and one crossing them, filled in turn: n = 7 puts 3 points on z = 0, 2
    // on z = 1 and 2 on x = 0.5.
    switch (i % 3) {
      case 0: pts.push_back({a, b, 0.0}); break;
      case 1: pts.push_back({a, b, 1.0}); break;
      default: pts.push_back({0.5, a, b}); break;
    }
  }
  return pts;
}

void setinput(orvanebehavior &b, orvaneio &in, const std::string &switches,
              const std::vector<pt> &pts) {
  // argv needs writable characters, which the const string cannot give, hence the copy.
  std::string sw = switches;
  char *argv[1] = {&sw[0]};
  b.parse_commandline(0, argv);
  in.numberofpoints = static_cast<int>(pts.size());
  in.pointlist = new double[3 * pts.size()];
  for (size_t i = 0; i < pts.size(); i++) {
    in.pointlist[3 * i] = pts[i].x;
    in.pointlist[3 * i + 1] = pts[i].y;
    in.pointlist[3 * i + 2] = pts[i].z;
  }
}

built::built(const std::vector<pt> &pts, const std::string &switches,
             const std::vector<double> &weights) {
  const int n = static_cast<int>(pts.size());
  in.firstnumber = 1;
  setinput(b, in, switches, pts);
  // WEIGHTS must be empty or hold at least one value per point, since n entries are read.
  if (!weights.empty()) {
    in.numberofpointattributes = 1;
    in.pointattributelist = new double[n];
    for (int i = 0; i < n; i++) in.pointattributelist[i] = weights[i];
  }
  m = new orvanemesh(&b, &in, nullptr);
  m->initializepools();
  m->transfernodes();
  double grow = 2.0 * m->bboxdiagonal;
  // The predicates need this set-up before incrementaldelaunay calls them. It takes the box
  // extents, each widened by the same amount, so it follows transfernodes.
  exactinit(0, b.noexact, b.nostaticfilter, m->bboxxmax - m->bboxxmin + grow,
            m->bboxymax - m->bboxymin + grow, m->bboxzmax - m->bboxzmin + grow);
  long sorted = 0;
  m->incrementaldelaunay(sorted);
}

// The mesh holds pointers to the members b and in; deleting it here ends it while both still
// exist.
built::~built() { delete m; }

// ---- exact arithmetic -----------------------------------------------------------

static mpq_class det3(const mpq_class r[3][3]) {
  // Expansion along the first row, without division or rounding, so a degenerate case gives
  // exactly 0.
  return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
         r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
         r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

// Six times the signed volume of a, b, c, d. Finite doubles convert to mpq_class exactly, and the
// subtraction comes after the conversion. The unit points on x, y and z with d at the origin give
// +1.
static mpq_class orient3dq(const double *a, const double *b, const double *c, const double *d) {
  mpq_class r[3][3];
  const double *rows[3] = {a, b, c};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) r[i][j] = mpq_class(rows[i][j]) - mpq_class(d[j]);
  return det3(r);
}

// The 4x4 determinant of the rows (x - e, lift(x)) for x = a, b, c, d.
static mpq_class liftdet(const double *const pts[4], const mpq_class lift[4], const double *e) {
  mpq_class r[4][4];
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 3; j++) r[i][j] = mpq_class(pts[i][j]) - mpq_class(e[j]);
    r[i][3] = lift[i];
  }
  mpq_class det = 0;
  // Expansion along the row of the first point: the minor drops row 0 and column col, and the
  // signs alternate.
  for (int col = 0; col < 4; col++) {
    mpq_class minor[3][3];
    for (int i = 1; i < 4; i++) {
      int k = 0;
      for (int j = 0; j < 4; j++) {
        if (j != col) minor[i - 1][k++] = r[i][j];
      }
    }
    mpq_class term = r[0][col] * det3(minor);
    det += (col % 2 == 0) ? term : mpq_class(-term);
  }
  return det;
}

int exactorient3d(const double *a, const double *b, const double *c, const double *d) {
  return mpq_sgn(orient3dq(a, b, c, d).get_mpq_t());
}

// The lift is the squared distance from e. With e at the centre of a sphere of radius 2 each lift
// is 4 and the determinant is 4 times orient3dq(a, b, c, d); so for negatively oriented corners a
// negative sign means e is inside.
int exactinsphere(const double *a, const double *b, const double *c, const double *d,
                  const double *e) {
  const double *pts[4] = {a, b, c, d};
  mpq_class lift[4];
  for (int i = 0; i < 4; i++) {
    lift[i] = 0;
    for (int j = 0; j < 3; j++) {
      mpq_class v = mpq_class(pts[i][j]) - mpq_class(e[j]);
      lift[i] += v * v;
    }
  }
  return mpq_sgn(liftdet(pts, lift, e).get_mpq_t());
}

// Heights relative to he replace the squared distances. For heights |p|^2 the two lifts differ
// only by a combination of the coordinate columns, so the sign equals that of exactinsphere.
int exactorient4d(const double *a, const double *b, const double *c, const double *d,
                  const double *e, double ha, double hb, double hc, double hd, double he) {
  const double *pts[4] = {a, b, c, d};
  const double h[4] = {ha, hb, hc, hd};
  mpq_class lift[4];
  for (int i = 0; i < 4; i++) lift[i] = mpq_class(h[i]) - mpq_class(he);
  return mpq_sgn(liftdet(pts, lift, e).get_mpq_t());
}

// ---- the checker -------------------------------------------------------------------

static std::string describe(orvanemesh &m, const char *what, tetrahedron tet) {
  std::ostringstream s;
  s << what << " at tetrahedron (";
  for (int k = 4; k < 8; k++) {
    point p = static_cast<point>(tet[k]);
    s << (p == m.infinitevertex ? -1 : m.pointindex(p)) << (k < 7 ? ", " : ")");
  }
  return s.str();
}

// With LOCALDELAUNAY false only the sphere test is skipped; links, orientation, convexity, volume
// and points are still checked.
report checkdelaunay(orvanemesh &m, bool localdelaunay) {
  report r;
  const bool weighted = m.behavior->weighted != 0;
  std::set<point> corners;
  mpq_class tetvolume = 0, hullvolume = 0;
  point anchor = nullptr;

  m.tetpool->traversalinit();
  for (tetrahedron tet = m.alltetrahedrontraverse(); tet != nullptr;
       tet = m.alltetrahedrontraverse()) {
    const bool hull = m.ishulltet(triface(tet, 11));
    // The hull branch below uses the first three corners as real points, so the infinite vertex
    // may stand only in tet[7].
    for (int k = 4; k < 7; k++) {
      if (tet[k] == m.infinitevertex) {
        r.failure = describe(m, "infinite vertex off slot 3", tet);
        return r;
      }
    }
    // Neighbour symmetry: across every face a live tetrahedron that sees the
    // same face back, with origin and destination swapped.
    for (int f = 0; f < 4; f++) {
      triface t(tet, m.epivot[f]), n, back;
      // Tested before fsym, which follows this link.
      if (tet[f] == nullptr) {
        r.failure = describe(m, "open face", tet);
        return r;
      }
      m.fsym(t, n);
      if (m.isdeadtet(n.tet) || m.org(n) != m.dest(t) || m.dest(n) != m.org(t) ||
          m.apex(n) != m.apex(t)) {
        r.failure = describe(m, "neighbour mismatch", tet);
        return r;
      }
      // Crossing back must reach the same tetrahedron through the same face; the low two bits of
      // ver are the face number.
      m.fsym(n, back);
      if (back.tet != tet || (back.ver & 3) != f) {
        r.failure = describe(m, "asymmetric neighbour", tet);
        return r;
      }
    }
    if (m.tetflags(tet) != 0) {
      r.failure = describe(m, "mark left behind", tet);
      return r;
    }
    point c[4];
    for (int k = 0; k < 4; k++) c[k] = static_cast<point>(tet[4 + k]);
    if (hull) {
      r.hullfaces++;
      if (anchor == nullptr) anchor = c[0];
      // Signed cones from the hull faces to one fixed point add up to six times the enclosed
      // volume, wherever that point lies. Faces that contain the anchor add 0.
      hullvolume += orient3dq(c[0], c[1], c[2], anchor);
      // Convex: no vertex of the hull faces next to it lies beyond this one.
      for (int f = 0; f < 3; f++) {
        triface n(tet, m.epivot[f]), nb;
        m.fsym(n, nb);
        point q = nullptr;
        if (!m.ishulltet(nb)) {
          r.failure = describe(m, "hull face next to a real tetrahedron across an infinite face", tet);
          return r;
        }
        // The hull neighbour's real corner not on this face.
        for (int k = 4; k < 7; k++) {
          point v = static_cast<point>(nb.tet[k]);
          if (v != c[0] && v != c[1] && v != c[2]) q = v;
        }
        // Zero passes: two coplanar triangles on one side of a cube are still convex. q stays null
        // when both faces have the same three corners.
        if (q != nullptr && exactorient3d(c[0], c[1], c[2], q) < 0) {
          r.failure = describe(m, "hull not convex", tet);
          return r;
        }
      }
      continue;
    }
    r.tets++;
    for (point p : c) corners.insert(p);
    mpq_class o = orient3dq(c[0], c[1], c[2], c[3]);
    // Zero fails too, so a flat tetrahedron is reported.
    if (mpq_sgn(o.get_mpq_t()) >= 0) {
      r.failure = describe(m, "not negatively oriented", tet);
      return r;
    }
    // o is negative here, so subtracting it adds six times the volume, the same scale as
    // hullvolume.
    tetvolume -= o;
    // Local Delaunay (regularity) of each face towards a real neighbour.
    for (int f = 0; f < 4 && localdelaunay; f++) {
      triface t(tet, m.epivot[f]), n;
      m.fsym(t, n);
      point q = m.oppo(n);
      // No sphere test is possible towards the infinite vertex; the convexity test covers the
      // hull.
      if (q == m.infinitevertex) continue;
      int s = weighted ? exactorient4d(c[0], c[1], c[2], c[3], q, c[0][3], c[1][3], c[2][3],
                                       c[3][3], q[3])
                       : exactinsphere(c[0], c[1], c[2], c[3], q);
      // Zero passes, so any choice among cospherical points is accepted. By Delaunay's lemma,
      // passing at every inner face makes the whole tetrahedralization Delaunay.
      if (s < 0) {
        r.failure = describe(m, weighted ? "not locally regular" : "not locally Delaunay", tet);
        return r;
      }
    }
  }
  if (tetvolume != hullvolume) {
    r.failure = "tetrahedron volumes do not sum to the hull volume";
    return r;
  }
  if (r.hullfaces != m.hullfacecount) {
    r.failure = "hullfacecount differs from the hull tetrahedra";
    return r;
  }
  r.vertices = static_cast<long>(corners.size());

  // Every point is a vertex (linked to a live tetrahedron that has it) or has
  // been left out with its reason.
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
    enum verttype type = m.pointtype(p);
    if ((m.pointtypeflags(p) & 0xff) != 0) {
      r.failure = "point mark left behind";
      return r;
    }
    if (corners.count(p)) {
      triface t;
      decode(m.pointtotet(p), t);
      // The link may name a dead tetrahedron, so its corners are read only once it is known to be
      // live.
      bool has = !m.isdeadtet(t.tet);
      if (has) has = t.tet[4] == p || t.tet[5] == p || t.tet[6] == p || t.tet[7] == p;
      if (!has || type != PT_VOLUME) {
        r.failure = "vertex without a valid link or kind";
        return r;
      }
    } else if (type == PT_DUPLICATE) {
      point q = m.pointtopoint(p);
      if (q == nullptr || q[0] != p[0] || q[1] != p[1] || q[2] != p[2]) {
        // With plc set, a duplicate may differ from the vertex it names.
        if (!m.behavior->plc) {
          r.failure = "duplicate that does not coincide with its vertex";
          return r;
        }
      }
    } else if (!(weighted && type == PT_NONREGULAR)) {
      // PT_NONREGULAR excuses a point only in a weighted run; without weights it ends here.
      r.failure = "point neither a vertex nor left out";
      return r;
    }
  }
  return r;
}

// The point is in no tetrahedron yet; until it is inserted, checkdelaunay reports it as neither a
// vertex nor left out.
point newpoint(orvanemesh &m, double x, double y, double z) {
  point p;
  m.makepoint(&p, PT_VOLUME);
  p[0] = x;
  p[1] = y;
  p[2] = z;
  return p;
}

std::set<std::array<int, 4>> tetset(orvanemesh &m) {
  std::set<std::array<int, 4>> s;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
    std::array<int, 4> a;
    for (int k = 0; k < 4; k++) a[k] = m.pointindex(static_cast<point>(tet[4 + k]));
    // Sorting removes the corner order, so two meshes with the same tetrahedra give equal sets.
    std::sort(a.begin(), a.end());
    s.insert(a);
  }
  return s;
}

std::string nodefile(const std::vector<pt> &pts, const std::vector<double> &weights) {
  std::ostringstream s;
  // 17 significant digits bring every double back unchanged when the text is read.
  s.precision(17);
  // Count, dimension, attributes per point and no markers: 5 points without weights give "5 3 0
  // 0". Numbering starts at 1, as in built.
  s << pts.size() << " 3 " << (weights.empty() ? 0 : 1) << " 0\n";
  for (size_t i = 0; i < pts.size(); i++) {
    s << i + 1 << " " << pts[i].x << " " << pts[i].y << " " << pts[i].z;
    if (!weights.empty()) s << " " << weights[i];
    s << "\n";
  }
  return s.str();
}

}  // namespace dtest
