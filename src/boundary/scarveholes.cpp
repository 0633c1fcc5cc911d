// scarveholes.cpp: orvanemesh::scarveholes(), which removes from the facet
// just triangulated the subfaces outside its boundary segments (those on
// the hull of its points beyond its sides) and those in its holes. Touches
// the facet's subfaces, their infected and tested marks (cleared again) and
// the surface cavity lists (left empty).

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

static void appendface(arraypool *list, const face &s) {
  face *slot;
  list->newindex(reinterpret_cast<void **>(&slot));
  *slot = s;
}

static face listface(arraypool *list, int64_t i) { return *static_cast<face *>(list->fastlookup(i)); }

// The subsegments at the edges of S, which is about to go, that name S as
// their subface name the surviving subface across instead (or none).
static void keepsegmentlinks(orvanemesh &m, const face &s) {
  for (int v = 0; v < 6; v += 2) {
    face e(s.shell, v), seg, across;
    orvanemesh::sspivot(e, seg);
    if (seg.shell == nullptr || shelladdress(seg.shell[0]) != s.shell) continue;
    orvanemesh::spivot(e, across);
    const bool survives = across.shell != nullptr && !m.sinfected(across);
    seg.shell[0] = survives ? sencode(across) : nullptr;
  }
}

void orvanemesh::scarveholes(int holecount, double *holepoints) {
  // The whole facet, and the subfaces at its hull outside the sides.
  smarktest(recentsubface);
  appendface(surfacecavity, recentsubface);
  for (int64_t i = 0; i < surfacecavity->objectcount; i++) {
    face s = listface(surfacecavity, i);
    for (int v = 0; v < 6; v += 2) {
      face e(s.shell, v), across, seg;
      spivot(e, across);
      if (across.shell != nullptr) {
        if (!smarktested(across)) {
          smarktest(across);
          appendface(surfacecavity, across);
        }
        continue;
      }
      sspivot(e, seg);
      if (seg.shell == nullptr && !sinfected(e)) {
        sinfect(e);
        appendface(surfacecavityboundary, e);
      }
    }
  }

  // A hole point infects the subface it lies in; one outside the
  // triangulation is ignored.
  for (int h = 0; h < holecount; h++) {
    face walk = recentsubface;
    const int loc = slocate(&holepoints[3 * h], &walk, 1, 1, 0);
    if (loc == OUTSIDEHULL) continue;
    sinfect(walk);
    appendface(surfacecavityboundary, walk);
  }

  // Spread across edges without a segment; a segment becomes the boundary
  // of the surviving side.
  for (int64_t i = 0; i < surfacecavityboundary->objectcount; i++) {
    face s = listface(surfacecavityboundary, i);
    for (int v = 0; v < 6; v += 2) {
      face e(s.shell, v), across, seg;
      spivot(e, across);
      if (across.shell == nullptr) continue;
      sspivot(e, seg);
      if (seg.shell != nullptr) {
        sdissolve(across);
      } else if (!sinfected(across)) {
        sinfect(across);
        appendface(surfacecavityboundary, across);
      }
    }
  }

  for (int64_t i = 0; i < surfacecavity->objectcount; i++) {
    face s = listface(surfacecavity, i);
    if (sinfected(s)) {
      keepsegmentlinks(*this, s);
      shellfacedealloc(subfacepool, s.shell);
    } else {
      sunmarktest(s);
    }
  }
  surfacecavity->restart();
  surfacecavityboundary->restart();
}
