// fillcavity.cpp: orvanemesh::fillcavity(), the two new triangulations of a
// cavity glued into its hole at the boundary faces and joined across the
// region, whose faces in both (the middle faces) become the new subfaces of
// the facet in place of the region's old ones. When the two disagree on the
// region the fill fails and names a region subface for refinement; the glue
// then stays for restorecavity to undo. Touches tetrahedra, shellfaces and
// point links; kills the temporary subfaces of the boundary faces.

#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"
#include "predicates/predicates.h"

// Glues the new tetrahedron behind each temporary subface of TEMPS to the
// outer face the subface names.
static void gluelist(orvanemesh *m, arraypool *temps) {
  if (temps == nullptr) return;
  for (int64_t i = 0; i < temps->objectcount; i++) {
    face s = cdt::at<face>(temps, i);
    triface outer, n;
    decode(s.shell[0], outer);
    orvanemesh::stpivot(s, n);
    m->infect(n);
    orvanemesh::bond(n, outer);
    orvanemesh::tsdissolve(n);
    for (point p : {m->org(n), m->dest(n), m->apex(n)}) {
      if (p != m->infinitevertex) m->setpointtotet(p, encode(n));
    }
  }
}

static void killtemps(orvanemesh *m, arraypool *temps) {
  if (temps == nullptr) return;
  for (int64_t i = 0; i < temps->objectcount; i++) {
    m->shellfacedealloc(m->subfacepool, cdt::at<face>(temps, i).shell);
  }
  temps->restart();
}

static bool regionface(const orvanemesh &m, const triface &t) {
  point a = m.org(t), b = m.dest(t), c = m.apex(t);
  return a != m.infinitevertex && b != m.infinitevertex && c != m.infinitevertex &&
         m.pmarktested(a) && m.pmarktested(b) && m.pmarktested(c);
}

// The handle of LOWERFILLTETS on the face (M, P, Q) with origin M and
// destination P, or none.
static triface findlower(orvanemesh *m, arraypool *lowerfilltets, point pm, point pp, point pq) {
  for (int64_t i = 0; i < lowerfilltets->objectcount; i++) {
    triface t = cdt::at<triface>(lowerfilltets, i);
    int slot = -1;
    for (int k = 4; k < 8; k++)
      if (t.tet[k] == pm) slot = k;
    if (slot < 0) continue;
    for (t.ver = 0; t.ver < 12 && m->org(t) != pm; t.ver++) {
    }
    if (m->dest(t) == pp) {
    } else if (m->apex(t) == pp) {
      orvanemesh::eprevesymself(t);
    } else if (m->oppo(t) == pp) {
      orvanemesh::esymself(t);
      orvanemesh::enextself(t);
    } else {
      continue;
    }
    if (m->apex(t) == pq) return t;
  }
  return triface();
}

// Joins the upper face UP and the lower face LO of a middle face.
static void join(orvanemesh *m, const triface &up, const triface &lo, arraypool *regionfaces) {
  orvanemesh::bond(up, lo);
  m->infect(up);
  m->infect(lo);
  m->markface(up);
  cdt::push(regionfaces, up);
}

// The two triangulations disagree at the edge of H (upper, apex C) whose
// lower faces around it end at apex D (handle LO): a region subface on the
// upper or lower crossing edge, or else any region subface, goes to
// refinement.
static void disagreement(orvanemesh *m, triface h, point c, triface lo, point d,
                         arraypool *regionsubfaces) {
  if (d != nullptr) {
    const double w = orient3d(m->dest(h), c, m->oppo(h), d);
    if (w == 0) {
      std::printf("Error:  the cavity triangulations meet degenerately.\n");
      terminateorvane(m, ORVANE_INTERNAL);
    }
    if (w < 0) {
      orvanemesh::enextself(h);
      orvanemesh::enextself(lo);
    } else {
      orvanemesh::eprevself(h);
      orvanemesh::eprevself(lo);
    }
    point ends[2][2] = {{m->org(h), m->dest(h)}, {m->org(lo), m->dest(lo)}};
    for (int64_t i = 0; i < regionsubfaces->objectcount; i++) {
      face s = cdt::at<face>(regionsubfaces, i);
      point a = orvanemesh::sorg(s), b = orvanemesh::sdest(s);
      for (auto &e : ends) {
        if ((a == e[0] && b == e[1]) || (a == e[1] && b == e[0])) {
          m->recentsubface = s;
          return;
        }
      }
    }
  }
  m->recentsubface = cdt::at<face>(regionsubfaces, m->randomnation(static_cast<int>(regionsubfaces->objectcount)));
}

// Spreads the middle faces from the first across the region; false on a
// disagreement (recentsubface then set).
static bool spread(orvanemesh *m, arraypool *regionfaces, arraypool *regionsubfaces) {
  for (int64_t i = 0; i < regionfaces->objectcount; i++) {
    triface cur = cdt::at<triface>(regionfaces, i);
    for (int e = 0; e < 3; e++, orvanemesh::enextself(cur)) {
      triface h;
      orvanemesh::esym(cur, h);
      int64_t steps = 0;
      while (true) {
        point c = m->apex(h);
        if (c == m->infinitevertex) {
          std::printf("Error:  a middle face edge reaches the hull of its cavity.\n");
          terminateorvane(m, ORVANE_INTERNAL);
        }
        if (m->pmarktested(c)) break;
        triface n;
        orvanemesh::fsym(h, n);
        if (!m->marktested(n)) {
          h.tet = nullptr;  // the edge bounds the region
          break;
        }
        orvanemesh::esym(n, h);
        if (++steps > cdt::turnbound(*m)) cdt::runaway(m, "The turn around a middle face edge");
      }
      if (h.tet == nullptr || m->facemarked(h)) continue;
      point c = m->apex(h);

      // The lower triangulation's face on the same edge with apex c.
      triface lo0, l, firstregion;
      orvanemesh::fsym(cur, lo0);
      l = lo0;
      point d = nullptr;
      steps = 0;
      bool found = false;
      while (true) {
        triface g;
        orvanemesh::esym(l, g);
        point a = m->apex(g);
        if (a == c) {
          // The turn may come round through the glue to the upper face
          // itself, which is no lower face.
          triface below;
          orvanemesh::fsym(h, below);
          if (g.tet == h.tet || g.tet == below.tet) break;
          if (!m->marktested(g)) {
            std::printf("Error:  a middle face lies outside the lower cavity.\n");
            terminateorvane(m, ORVANE_INTERNAL);
          }
          join(m, h, g, regionfaces);
          found = true;
          break;
        }
        if (d == nullptr && a != m->infinitevertex && m->pmarktested(a)) {
          d = a;
          firstregion = g;
        }
        orvanemesh::fsym(g, l);
        if (l.tet == lo0.tet) break;
        if (++steps > cdt::turnbound(*m)) cdt::runaway(m, "The turn around a middle face edge");
      }
      if (!found) {
        disagreement(m, h, c, firstregion, d, regionsubfaces);
        return false;
      }
    }
  }
  return true;
}

// Replaces the ring entry of OLDSUB around segment SEG by NEWSUB.
static void replaceinring(orvanemesh *m, const face &seg, const face &oldsub, face newsub) {
  if (orvanemesh::sorg(newsub) != seg.shell[3]) orvanemesh::sesymself(newsub);
  face next;
  orvanemesh::spivot(oldsub, next);
  if (next.shell != nullptr) {
    if (next.shell == oldsub.shell) {
      orvanemesh::sbond1(newsub, newsub);
    } else {
      face prev = next, after;
      int64_t steps = 0;
      while (true) {
        orvanemesh::spivot(prev, after);
        if (after.shell == nullptr || after.shell == oldsub.shell) break;
        prev = after;
        if (++steps > m->subfacepool->liveitems) cdt::runaway(m, "The ring of subfaces at a segment");
      }
      orvanemesh::sbond1(prev, newsub);
      orvanemesh::sbond1(newsub, next);
    }
  }
  orvanemesh::ssbond(newsub, seg);
}

// Links the new subface S at its edge: to a subface across it, to the
// segment on it, or in place of a temporary subsegment to the old
// neighbour outside the region. UP is the upper handle at that edge.
static void linkedge(orvanemesh *m, const face &s, const triface &up) {
  triface t = up;
  int64_t steps = 0;
  while (true) {
    cdt::turnstep(m, t, steps, "The turn around a new subface edge");
    face seg, sub;
    orvanemesh::tsspivot1(t, seg);
    if (seg.shell != nullptr) {
      face oldsub;
      sdecode(seg.shell[0], oldsub);
      if (m->sinfected(seg)) {
        // A temporary subsegment: gone, and the old neighbour across it
        // outside the region now borders the new subface.
        cdt::clearsegmentfrom(m, t);
        face outside;
        if (oldsub.shell != nullptr) {
          orvanemesh::ssdissolve(oldsub);
          orvanemesh::spivot(oldsub, outside);
        }
        if (outside.shell != nullptr) orvanemesh::sbond(s, outside);
        m->shellfacedealloc(m->subsegmentpool, seg.shell);
      } else {
        replaceinring(m, seg, oldsub, s);
      }
      return;
    }
    orvanemesh::tspivot(t, sub);
    if (sub.shell != nullptr) {
      orvanemesh::sbond(s, sub);
      return;
    }
    if (t.tet == up.tet) return;
  }
}

bool orvanemesh::fillcavity(arraypool *uppertempsubfaces, arraypool *lowertempsubfaces,
                            arraypool *regionfaces, arraypool *regionsubfaces,
                            arraypool *upperfilltets, arraypool *lowerfilltets,
                            triface *foundcrossingedge) {
  gluelist(this, uppertempsubfaces);
  gluelist(this, lowertempsubfaces);
  bool result = true;
  if (foundcrossingedge != nullptr) {
    result = false;
    point a = org(*foundcrossingedge), b = dest(*foundcrossingedge);
    triface up, lo;
    for (int64_t i = 0; i < upperfilltets->objectcount && lo.tet == nullptr; i++) {
      for (int j = 0; j < 4 && lo.tet == nullptr; j++) {
        triface t(cdt::at<triface>(upperfilltets, i).tet, j);
        if (!regionface(*this, t)) continue;
        point pa = org(t), pb = dest(t), pc = apex(t);
        int types[2], positions[4];
        const double sa = orient3d(pa, pb, pc, a), sb = orient3d(pa, pb, pc, b);
        if (tri_edge_tail(pa, pb, pc, a, b, nullptr, sa, sb, 1, types, positions) != 2) continue;
        if (sa == 0) {
          std::printf("Error:  a crossing edge ends in its region.\n");
          terminateorvane(this, ORVANE_INTERNAL);
        }
        up = t;
        if (sa < 0) fsym(t, up);
        lo = findlower(this, lowerfilltets, dest(up), org(up), apex(up));
      }
    }
    if (lo.tet == nullptr) {
      recentsubface = cdt::at<face>(regionsubfaces, randomnation(static_cast<int>(regionsubfaces->objectcount)));
    } else {
      join(this, up, lo, regionfaces);
      result = spread(this, regionfaces, regionsubfaces);
      // The middle faces must cover the whole region, or the part they miss
      // would be lost with the old subfaces: a triangulation of the same
      // polygon on the same vertices has as many triangles.
      if (result && regionfaces->objectcount != regionsubfaces->objectcount) {
        recentsubface = cdt::at<face>(regionsubfaces, randomnation(static_cast<int>(regionsubfaces->objectcount)));
        result = false;
      }
    }
    if (result) {
      if (behavior->verbose > 2) {
        std::printf("      Found %ld middle subfaces.\n", static_cast<long>(regionfaces->objectcount));
      }
      const face model = cdt::at<face>(regionsubfaces, 0);
      for (int64_t i = 0; i < regionfaces->objectcount; i++) {
        const triface h = cdt::at<triface>(regionfaces, i);
        unmarkface(h);
        face s;
        makeshellface(subfacepool, &s);
        setshvertices(s, org(h), dest(h), apex(h));
        setshellmark(s.shell, shellmark(model.shell));
        if (shellhasbound) setshellbound(s.shell, shellbound(model.shell));
        if (trackinsertradius) setshelltag(s.shell, shelltag(model.shell));
        tsbond(h, s);
        triface other;
        fsym(h, other);
        face r;
        sesym(s, r);
        tsbond(other, r);
      }
      for (int64_t i = 0; i < regionfaces->objectcount; i++) {
        triface h = cdt::at<triface>(regionfaces, i);
        face s;
        tspivot(h, s);
        for (int e = 0; e < 3; e++) {
          if (s.shell[s.shellver >> 1] == nullptr) linkedge(this, s, h);
          // A facet Steiner point names a live subface of its facet.
          if (pointtype(sorg(s)) == PT_FACETSTEINER) setpointtoshellface(sorg(s), sencode(s));
          enextself(h);
          snextself(s);
        }
      }
      for (int64_t i = 0; i < regionsubfaces->objectcount; i++) {
        shellfacedealloc(subfacepool, cdt::at<face>(regionsubfaces, i).shell);
      }
    }
  }
  regionfaces->restart();
  killtemps(this, uppertempsubfaces);
  killtemps(this, lowertempsubfaces);
  return result;
}
