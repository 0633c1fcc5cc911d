// outvoronoi.cpp: the Voronoi writer. Vertices are the circumcentres (with -w
// the orthocentres) of the tetrahedra, edges the duals of the faces (rays at
// the hull), facets the duals of the edges and cells the duals of the
// vertices. Face-to-edge and edge-to-facet numbers go through scratch rows
// indexed by tetindex; the tetrahedra's flag words are not touched.

#include <algorithm>
#include <cmath>

#include "mesh/meshoutput.h"

namespace {

// Ten scratch ints per live tetrahedron: the Voronoi edge of each face (0-3)
// and the Voronoi facet of each edge (4-9), both counted from 0.
struct voronoirows {
  std::vector<int> v;
  int *row(tetrahedron tet) { return &v[10 * static_cast<size_t>(orvanemesh::tetindex(tet))]; }
};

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

}  // namespace

void orvanemesh::outvoronoi(orvaneio *out) {
  orvanebehavior *b = behavior;
  int first = firstindex(this);
  int64_t ntets = tetpool->liveitems - hullfacecount;
  int64_t nfaces = (hullfacecount + 4 * ntets) / 2;
  int64_t nedges = meshedgecount(this);

  // Hull tetrahedra take the rows after the non-hull ones.
  voronoirows rows;
  rows.v.assign(10 * static_cast<size_t>(tetpool->liveitems), -1);
  int64_t hullrow = ntets;
  tetpool->traversalinit();
  for (tetrahedron tet = alltetrahedrontraverse(); tet != nullptr; tet = alltetrahedrontraverse()) {
    if (tet[7] == infinitevertex) settetindex(tet, static_cast<int>(hullrow++));
  }

  // Vertices. Every corner's link ends on a non-hull tetrahedron, so each
  // star below starts from one.
  FILE *f = nullptr;
  if (out == nullptr) {
    f = openmeshfile(this, ".v.node");
    std::fprintf(f, "%ld  3  0  0\n", static_cast<long>(ntets));
  } else {
    writingmessage(this, "Writing Voronoi vertices.");
  }
  std::vector<double> centres;
  std::vector<point> corners;  // every corner of a non-hull tetrahedron
  int k = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse(), k++) {
    point pt[4];
    for (int i = 0; i < 4; i++) {
      pt[i] = static_cast<point>(tet[4 + i]);
      setpointtotet(pt[i], encode2(tet, 11));
      corners.push_back(pt[i]);
    }
    // A singular system leaves the centroid, the only centre it defines.
    double c[3];
    for (int i = 0; i < 3; i++) c[i] = 0.25 * (pt[0][i] + pt[1][i] + pt[2][i] + pt[3][i]);
    if (b->weighted) {
      orthosphere(pt[0], pt[1], pt[2], pt[3], pt[0][3], pt[1][3], pt[2][3], pt[3][3], c, nullptr);
    } else {
      circumsphere(pt[0], pt[1], pt[2], pt[3], c, nullptr);
    }
    if (f != nullptr) {
      std::fprintf(f, "%4d  %16.8e %16.8e %16.8e\n", first + k, c[0], c[1], c[2]);
    } else {
      centres.insert(centres.end(), c, c + 3);
    }
    settetindex(tet, k);
  }
  if (f != nullptr) {
    closemeshfile(this, f);
  } else {
    out->voronoipointlist = containerlist(centres);
    out->numberofvoronoipoints = static_cast<int>(ntets);
  }

  // Edges, one per face, written by the face's owner: the tetrahedron with
  // the smaller number, or the one facing a hull tetrahedron.
  if (out == nullptr) {
    f = openmeshfile(this, ".v.edge");
    std::fprintf(f, "%ld  0\n", static_cast<long>(nfaces));
  } else {
    writingmessage(this, "Writing Voronoi edges.");
  }
  std::vector<orvaneio::voronoiedge> vedges;
  int n = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    for (int j = 0; j < 4; j++) {
      triface t(tet, j), u;
      fsym(t, u);
      bool ray = ishulltet(u);
      if (!ray && tetindex(u.tet) < tetindex(tet)) continue;
      orvaneio::voronoiedge e;
      e.vertex1 = first + tetindex(tet);
      e.vertex2 = ray ? -1 : first + tetindex(u.tet);
      e.raydirection[0] = e.raydirection[1] = e.raydirection[2] = 0.0;
      if (ray) {
        // Every tetrahedron [p,q,r,s] has s above the plane of p, q, r seen
        // counter-clockwise (M1), so (q - p) x (r - p) points inwards; the
        // ray runs the other way, out to infinity.
        point p = org(t), q = dest(t), r = apex(t);
        double v1[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        double v2[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
        double *d = e.raydirection;
        d[0] = v2[1] * v1[2] - v2[2] * v1[1];
        d[1] = v2[2] * v1[0] - v2[0] * v1[2];
        d[2] = v2[0] * v1[1] - v2[1] * v1[0];
        double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (len > 0.0) {
          for (int i = 0; i < 3; i++) d[i] /= len;
        }
      }
      if (f != nullptr) {
        std::fprintf(f, "%4d  %4d", first + n, e.vertex1);
        if (ray) {
          std::fprintf(f, " -1 %g %g %g\n", e.raydirection[0], e.raydirection[1], e.raydirection[2]);
        } else {
          std::fprintf(f, " %4d\n", e.vertex2);
        }
      } else {
        vedges.push_back(e);
      }
      rows.row(tet)[j] = n;
      rows.row(u.tet)[u.ver & 3] = n;
      n++;
    }
  }
  if (f != nullptr) {
    closemeshfile(this, f);
  } else {
    out->voronoiedgelist = containerlist(vedges);
    out->numberofvoronoiedges = n;
  }

  // Cell numbers, fixed once per point in pool order, so that the facets
  // and the cell file agree whatever the point numbering (-w, -J, -o2).
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  std::vector<int> cellnumber(corners.size(), -1);
  int ncells = 0;
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
    enum verttype type = pointtype(p);
    if (type == PT_UNUSED || type == PT_DUPLICATE || type == PT_NONREGULAR) continue;
    auto it = std::lower_bound(corners.begin(), corners.end(), p);
    if (it == corners.end() || *it != p) continue;  // a vertex of no tetrahedron
    cellnumber[it - corners.begin()] = ncells++;
  }
  auto cellof = [&](point p) {
    return cellnumber[std::lower_bound(corners.begin(), corners.end(), p) - corners.begin()];
  };

  // Facets, one per mesh edge, written by the non-hull tetrahedron with the
  // smallest number around it, listing the faces around the edge in walk
  // order from just after the last gap of the hull.
  if (out == nullptr) {
    f = openmeshfile(this, ".v.face");
    std::fprintf(f, "%ld  0\n", static_cast<long>(nedges));
  } else {
    writingmessage(this, "Writing Voronoi faces.");
  }
  std::vector<orvaneio::voronoifacet> vfacets;
  std::vector<triface> around;
  std::vector<int> entries;
  int nf = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    for (int e = 0; e < 6; e++) {
      triface t(tet, edge2ver[e]), u = t;
      around.clear();
      bool owned = true;
      int start = 0;
      do {
        if (ishulltet(u)) {
          if (apex(u) == infinitevertex) start = static_cast<int>(around.size()) + 1;
        } else if (tetindex(u.tet) < tetindex(tet)) {
          owned = false;
          break;
        }
        around.push_back(u);
        facepivotself(u);
      } while (u.tet != tet);
      if (!owned) continue;
      int m = static_cast<int>(around.size());
      entries.clear();
      for (int i = 0; i < m; i++) {
        const triface &w = around[(start + i) % m];
        // Its face spanned by the edge and its apex faces the one before it.
        entries.push_back(apex(w) == infinitevertex ? -1 : first + rows.row(w.tet)[w.ver & 3]);
        rows.row(w.tet)[4 + ver2edge[w.ver]] = nf;
      }
      int c1 = first + cellof(org(t)), c2 = first + cellof(dest(t));
      if (f != nullptr) {
        std::fprintf(f, "%4d  %4d %4d  %-2d ", first + nf, c1, c2, m);
        for (int x : entries) std::fprintf(f, " %d", x);
        std::fprintf(f, "\n");
      } else {
        orvaneio::voronoifacet vf;
        vf.cell1 = c1;
        vf.cell2 = c2;
        vf.edgeindexlist = orvaneio::newlist<int>(m + 1);
        vf.edgeindexlist[0] = m;
        std::copy(entries.begin(), entries.end(), vf.edgeindexlist + 1);
        vfacets.push_back(vf);
      }
      nf++;
    }
  }
  if (f != nullptr) {
    closemeshfile(this, f);
  } else {
    out->voronoifacetlist = containerlist(vfacets);
    out->numberofvoronoifacets = nf;
  }

  // Cells, from each vertex's star: the facet of the edge to every linked
  // vertex, listed once, and -1 for a cell that reaches infinity.
  if (out == nullptr) {
    f = openmeshfile(this, ".v.cell");
    std::fprintf(f, "%ld\n", static_cast<long>(ncells));
  } else {
    writingmessage(this, "Writing Voronoi cells.");
    out->voronoicelllist = ncells > 0 ? orvaneio::newlist<int *>(ncells) : nullptr;
    out->numberofvoronoicells = ncells;
  }
  int c = 0;
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
    auto it = std::lower_bound(corners.begin(), corners.end(), p);
    if (it == corners.end() || *it != p || cellnumber[it - corners.begin()] < 0) continue;
    getvertexstar(1, p, cavitytets, cavityvertices, nullptr);
    bool unbounded = false;
    for (int64_t i = 0; i < cavityvertices->objectcount; i++) {
      point q = *static_cast<point *>(cavityvertices->fastlookup(i));
      if (q == infinitevertex) unbounded = true;
      else pinfect(q);
    }
    entries.clear();
    for (int64_t i = 0; i < cavitytets->objectcount; i++) {
      triface t = *static_cast<triface *>(cavitytets->fastlookup(i));
      int ps = cornerslot(t.tet, p);
      point face3[3] = {org(t), dest(t), apex(t)};
      for (point q : face3) {
        if (q == infinitevertex || !pinfected(q)) continue;
        puninfect(q);
        entries.push_back(first + rows.row(t.tet)[4 + edgeofcorners(ps, cornerslot(t.tet, q))]);
      }
    }
    if (unbounded) entries.push_back(-1);
    int count = static_cast<int>(cavityvertices->objectcount);
    if (f != nullptr) {
      std::fprintf(f, "%4d  %-2d ", first + c, count);
      for (int x : entries) std::fprintf(f, " %d", x);
      std::fprintf(f, "\n");
    } else {
      int *cell = orvaneio::newlist<int>(static_cast<long long>(entries.size()) + 1);
      cell[0] = count;
      std::copy(entries.begin(), entries.end(), cell + 1);
      out->voronoicelllist[c] = cell;
    }
    cavitytets->restart();
    cavityvertices->restart();
    c++;
  }
  if (f != nullptr) closemeshfile(this, f);
}
