// outvoronoi.cpp: the Voronoi writer. Vertices are the circumcentres (with -w
// the orthocentres) of the tetrahedra, edges the duals of the faces (rays at
// the hull), facets the duals of the edges and cells the duals of the
// vertices. Face-to-edge and edge-to-facet numbers go through scratch rows
// indexed by tetindex; the tetrahedra's flag words are not touched.

#include <algorithm>
#include <cmath>

#include "mesh/meshoutput.h"

namespace {

// The edge number (edge table of the record) joining corner slots I and J.
int edgeofcorners(int i, int j) {
  static const int table[4][4] = {{-1, 2, 5, 1}, {2, -1, 3, 4}, {5, 3, -1, 0}, {1, 4, 0, -1}};
  return table[i][j];
}

int cornerslot(tetrahedron tet, point p) {
  for (int i = 0; i < 4; i++)
    if (tet[4 + i] == p) return i;
  return -1;
}

// One run of the writer: the four parts in order, and what they hand on.
struct voronoiwriter {
  orvanemesh &m;
  orvaneio *out;
  int first;
  int64_t ntets;
  // Ten scratch ints per live tetrahedron, hull ones included: the Voronoi
  // edge of each face (0-3) and the Voronoi facet of each edge (4-9), both
  // counted from 0.
  std::vector<int> rows;
  std::vector<point> corners;   // the vertices of the tetrahedra, sorted
  std::vector<int> cellnumber;  // per entry of corners, -1 for no cell
  int ncells = 0;
  std::vector<int> entries;     // the list of the line being written

  voronoiwriter(orvanemesh &mesh, orvaneio *o)
      : m(mesh), out(o), first(firstindex(&mesh)), ntets(mesh.tetpool->liveitems - mesh.hullfacecount) {}

  int *row(tetrahedron tet) { return &rows[10 * static_cast<size_t>(orvanemesh::tetindex(tet))]; }
  int cellof(point p) {
    return cellnumber[std::lower_bound(corners.begin(), corners.end(), p) - corners.begin()];
  }
  FILE *open(const char *suffix, const char *what) {
    if (out != nullptr) {
      writingmessage(&m, what);
      return nullptr;
    }
    return openmeshfile(&m, suffix);
  }
  void writeentries(FILE *f) {
    for (int x : entries) std::fprintf(f, " %d", x);
    std::fprintf(f, "\n");
  }
  // A container list holding COUNT, then the entries.
  int *countedentries(int count) {
    int *list = orvaneio::newlist<int>(static_cast<long long>(entries.size()) + 1);
    list[0] = count;
    std::copy(entries.begin(), entries.end(), list + 1);
    return list;
  }

  void vertices();
  void edges();
  void numbercells();
  void facets();
  void cells();
};

// Hull tetrahedra take the rows after the non-hull ones, whose numbers are
// their Voronoi vertices. Every corner's link ends on a non-hull
// tetrahedron, so each star of the cell pass starts from one.
void voronoiwriter::vertices() {
  rows.assign(10 * static_cast<size_t>(m.tetpool->liveitems), -1);
  int64_t hullrow = ntets;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.alltetrahedrontraverse(); tet != nullptr; tet = m.alltetrahedrontraverse()) {
    if (tet[7] == m.infinitevertex) orvanemesh::settetindex(tet, static_cast<int>(hullrow++));
  }
  FILE *f = open(".v.node", "Writing Voronoi vertices.");
  if (f != nullptr) std::fprintf(f, "%ld  3  0  0\n", static_cast<long>(ntets));
  std::vector<double> centres;
  int k = 0;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse(), k++) {
    point pt[4];
    for (int i = 0; i < 4; i++) {
      pt[i] = static_cast<point>(tet[4 + i]);
      m.setpointtotet(pt[i], encode2(tet, 11));
      corners.push_back(pt[i]);
    }
    // A singular system leaves the centroid, the only centre it defines.
    double c[3];
    for (int i = 0; i < 3; i++) c[i] = 0.25 * (pt[0][i] + pt[1][i] + pt[2][i] + pt[3][i]);
    if (m.behavior->weighted) {
      m.orthosphere(pt[0], pt[1], pt[2], pt[3], pt[0][3], pt[1][3], pt[2][3], pt[3][3], c, nullptr);
    } else {
      m.circumsphere(pt[0], pt[1], pt[2], pt[3], c, nullptr);
    }
    if (f != nullptr) {
      std::fprintf(f, "%4d  %16.8e %16.8e %16.8e\n", first + k, c[0], c[1], c[2]);
    } else {
      centres.insert(centres.end(), c, c + 3);
    }
    orvanemesh::settetindex(tet, k);
  }
  if (f != nullptr) {
    closemeshfile(&m, f);
  } else {
    out->voronoipointlist = containerlist(centres);
    out->numberofvoronoipoints = static_cast<int>(ntets);
  }
}

// One edge per face, written by the face's owner: the tetrahedron with the
// smaller number, or the one facing a hull tetrahedron.
void voronoiwriter::edges() {
  FILE *f = open(".v.edge", "Writing Voronoi edges.");
  if (f != nullptr) std::fprintf(f, "%ld  0\n", static_cast<long>((m.hullfacecount + 4 * ntets) / 2));
  std::vector<orvaneio::voronoiedge> vedges;
  int n = 0;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
    for (int j = 0; j < 4; j++) {
      triface t(tet, j), u;
      orvanemesh::fsym(t, u);
      bool ray = m.ishulltet(u);
      if (!ray && orvanemesh::tetindex(u.tet) < orvanemesh::tetindex(tet)) continue;
      orvaneio::voronoiedge e;
      e.vertex1 = first + orvanemesh::tetindex(tet);
      e.vertex2 = ray ? -1 : first + orvanemesh::tetindex(u.tet);
      double *d = e.raydirection;
      d[0] = d[1] = d[2] = 0.0;
      if (ray) {
        // Every tetrahedron [p,q,r,s] has s above the plane of p, q, r seen
        // counter-clockwise (M1), so (q - p) x (r - p) points inwards; the
        // ray runs the other way, out to infinity.
        point p = m.org(t), q = m.dest(t), r = m.apex(t);
        double v1[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        double v2[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
        d[0] = v2[1] * v1[2] - v2[2] * v1[1];
        d[1] = v2[2] * v1[0] - v2[0] * v1[2];
        d[2] = v2[0] * v1[1] - v2[1] * v1[0];
        double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (len > 0.0) {
          for (int i = 0; i < 3; i++) d[i] /= len;
        }
      }
      if (f == nullptr) {
        vedges.push_back(e);
      } else if (ray) {
        std::fprintf(f, "%4d  %4d -1 %g %g %g\n", first + n, e.vertex1, d[0], d[1], d[2]);
      } else {
        std::fprintf(f, "%4d  %4d %4d\n", first + n, e.vertex1, e.vertex2);
      }
      row(tet)[j] = n;
      row(u.tet)[u.ver & 3] = n;
      n++;
    }
  }
  if (f != nullptr) {
    closemeshfile(&m, f);
  } else {
    out->voronoiedgelist = containerlist(vedges);
    out->numberofvoronoiedges = n;
  }
}

// Cell numbers, fixed once per point in pool order, so that the facets and
// the cell file agree whatever the point numbering (-w, -J, -o2). A point
// that is a corner of no tetrahedron (a second-order node) gets no cell.
void voronoiwriter::numbercells() {
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  cellnumber.assign(corners.size(), -1);
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
    enum verttype type = m.pointtype(p);
    if (type == PT_UNUSED || type == PT_DUPLICATE || type == PT_NONREGULAR) continue;
    auto it = std::lower_bound(corners.begin(), corners.end(), p);
    if (it != corners.end() && *it == p) cellnumber[it - corners.begin()] = ncells++;
  }
}

// One facet per mesh edge, written by the non-hull tetrahedron with the
// smallest number around it, listing the faces around the edge in walk
// order from just after the last gap of the hull.
void voronoiwriter::facets() {
  FILE *f = open(".v.face", "Writing Voronoi faces.");
  if (f != nullptr) std::fprintf(f, "%ld  0\n", static_cast<long>(meshedgecount(&m)));
  std::vector<orvaneio::voronoifacet> vfacets;
  std::vector<triface> around;
  int nf = 0;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
    for (int e = 0; e < 6; e++) {
      triface t(tet, orvanemesh::edge2ver[e]), u = t;
      around.clear();
      bool owned = true;
      int start = 0;
      do {
        if (m.ishulltet(u)) {
          if (m.apex(u) == m.infinitevertex) start = static_cast<int>(around.size()) + 1;
        } else if (orvanemesh::tetindex(u.tet) < orvanemesh::tetindex(tet)) {
          owned = false;
          break;
        }
        around.push_back(u);
        orvanemesh::facepivotself(u);
      } while (u.tet != tet);
      if (!owned) continue;
      int count = static_cast<int>(around.size());
      entries.clear();
      for (int i = 0; i < count; i++) {
        const triface &w = around[(start + i) % count];
        // Its face spanned by the edge and its apex faces the one before it.
        entries.push_back(m.apex(w) == m.infinitevertex ? -1 : first + row(w.tet)[w.ver & 3]);
        row(w.tet)[4 + orvanemesh::ver2edge[w.ver]] = nf;
      }
      int c1 = first + cellof(m.org(t)), c2 = first + cellof(m.dest(t));
      if (f != nullptr) {
        std::fprintf(f, "%4d  %4d %4d  %-2d ", first + nf, c1, c2, count);
        writeentries(f);
      } else {
        orvaneio::voronoifacet vf;
        vf.cell1 = c1;
        vf.cell2 = c2;
        vf.edgeindexlist = countedentries(count);
        vfacets.push_back(vf);
      }
      nf++;
    }
  }
  if (f != nullptr) {
    closemeshfile(&m, f);
  } else {
    out->voronoifacetlist = containerlist(vfacets);
    out->numberofvoronoifacets = nf;
  }
}

// One cell per numbered point, from its star: the facet of the edge to every
// linked vertex, listed once, and -1 for a cell that reaches infinity.
void voronoiwriter::cells() {
  FILE *f = open(".v.cell", "Writing Voronoi cells.");
  if (f != nullptr) {
    std::fprintf(f, "%ld\n", static_cast<long>(ncells));
  } else {
    out->voronoicelllist = ncells > 0 ? orvaneio::newlist<int *>(ncells) : nullptr;
    out->numberofvoronoicells = ncells;
  }
  int c = 0;
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
    auto it = std::lower_bound(corners.begin(), corners.end(), p);
    if (it == corners.end() || *it != p || cellnumber[it - corners.begin()] < 0) continue;
    m.getvertexstar(1, p, m.cavitytets, m.cavityvertices, nullptr);
    bool unbounded = false;
    for (int64_t i = 0; i < m.cavityvertices->objectcount; i++) {
      point q = *static_cast<point *>(m.cavityvertices->fastlookup(i));
      if (q == m.infinitevertex) unbounded = true;
      else m.pinfect(q);
    }
    entries.clear();
    for (int64_t i = 0; i < m.cavitytets->objectcount; i++) {
      triface t = *static_cast<triface *>(m.cavitytets->fastlookup(i));
      int ps = cornerslot(t.tet, p);
      const point face3[3] = {m.org(t), m.dest(t), m.apex(t)};
      for (point q : face3) {
        if (q == m.infinitevertex || !m.pinfected(q)) continue;
        m.puninfect(q);
        entries.push_back(first + row(t.tet)[4 + edgeofcorners(ps, cornerslot(t.tet, q))]);
      }
    }
    if (unbounded) entries.push_back(-1);
    int count = static_cast<int>(m.cavityvertices->objectcount);
    if (f != nullptr) {
      std::fprintf(f, "%4d  %-2d ", first + c, count);
      writeentries(f);
    } else {
      out->voronoicelllist[c] = countedentries(count);
    }
    m.cavitytets->restart();
    m.cavityvertices->restart();
    c++;
  }
  if (f != nullptr) closemeshfile(&m, f);
}

}  // namespace

void orvanemesh::outvoronoi(orvaneio *out) {
  voronoiwriter w(*this, out);
  w.vertices();
  w.edges();
  w.numbercells();
  w.facets();
  w.cells();
}
