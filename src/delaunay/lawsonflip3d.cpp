// lawsonflip3d.cpp: orvanemesh::lawsonflip3d(), Lawson flips that make the
// faces on the Lawson stack locally Delaunay by 2-3, 3-2 and 4-4 flips, and
// in a carved mesh remove slivers lying on the boundary. Faces it cannot
// flip go to unflippablefaces and are retried while a pass still flips.
// A boundary sliver that cannot be flipped may lose a boundary Steiner
// point instead.
// Touches tetrahedra through the flips, the stack and unflippablefaces.
#include <cassert>
#include <cmath>
#include <cstdio>

#include "delaunay/flipint.h"
#include "predicates/predicates.h"

// Removes P when it is a Steiner point on a segment or a facet. The sliver
// at P is not counted as flipped either way.
static int removeboundarysteiner(orvanemesh &m, point p) {
  const enum verttype type = m.pointtype(p);
  if (type == PT_SEGSTEINER || type == PT_FACETSTEINER) m.removevertexbyflips(p);
  return 0;
}

// Whether the edge [a,b] of T = [e,d,a,b] carries a segment or has a
// subface on a face around it.
static bool surfaceedge(orvanemesh &m, const triface &t) {
  triface ab, spin;
  orvanemesh::edestoppo(t, ab);  // [a,b,e,d]
  face on;
  if (m.segmentsbonded) {
    orvanemesh::tsspivot1(ab, on);
    if (on.shell != nullptr) return true;
  }
  spin = ab;
  const int64_t limit = m.tetpool->liveitems + 1;
  int64_t steps = 0;
  do {
    orvanemesh::tspivot(spin, on);
    if (on.shell != nullptr) return true;
    orvanemesh::facepivotself(spin);
    if (++steps > limit) break;
  } while (spin.tet != ab.tet);
  return false;
}

// Removes a sliver [a,b,c,d] whose face [a,b,c] is on the boundary of a
// carved mesh when its face at one edge of [a,b,c] is on the boundary too.
// The sliver is left when a third face also borders the exterior. Returns 1
// when it was flipped away.
static int removehullsliver(orvanemesh &m, const triface &sliver, flipconstraints *fc) {
  face sh, across, seg;
  orvanemesh::tspivot(sliver, sh);
  if (sh.shell == nullptr) return 0;
  triface t;
  bool found = false;
  for (int i = 0; i < 3 && !found; i++) {
    orvanemesh::sspivot(sh, seg);
    if (seg.shell == nullptr) {
      orvanemesh::spivot(sh, across);
      if (across.shell != nullptr) {
        if (orvanemesh::sdest(across) != orvanemesh::sorg(sh)) orvanemesh::sesymself(across);
        orvanemesh::stpivot(across, t);
        found = t.tet == sliver.tet;
      }
    }
    orvanemesh::snextself(sh);
  }
  if (!found) return 0;
  // t = [e,d,a,b]: its faces [e,d,a] and [d,e,b] are on the boundary.
  // When a third face is on it too, the sliver cannot be flipped; its
  // corner between the three boundary faces goes instead when it is a
  // Steiner point on a segment or facet, which no input needs.
  triface w, beyond;
  orvanemesh::edestoppo(t, w);
  orvanemesh::fsym(w, beyond);
  if (m.ishulltet(beyond)) return removeboundarysteiner(m, m.org(t));
  orvanemesh::eorgoppo(t, w);
  orvanemesh::fsym(w, beyond);
  if (m.ishulltet(beyond)) return removeboundarysteiner(m, m.dest(t));
  // The flip turns the two subfaces onto the sliver's faces at [a,b], so
  // that [a,b] becomes an edge of their facet: not when the surface holds
  // that edge already (a curved merged facet can pass by it), where the
  // facet would meet itself there.
  if (surfaceedge(m, t)) return 0;
  triface ft[3];
  ft[0] = t;
  orvanemesh::facepivot(ft[0], ft[1]);
  orvanemesh::facepivot(ft[1], ft[2]);
  m.flip32(ft, 1, fc);
  m.flip32total--;
  m.flip22total--;
  return 1;
}

long orvanemesh::lawsonflip3d(flipconstraints *fc) {
  const int verbose = behavior->verbose;
  long passcount = 0, totalcount = 0, slivercount = 0;
  triface fliptets[5], w;
  face checksh, checkseg;

  if (verbose > 2)
    std::printf("      Lawson flip %ld faces.\n", static_cast<long>(fliprecordpool->liveitems));
  for (;;) {
    while (lawsonstacktop != nullptr) {
      if (!flipint::popface(*this, fliptets[0])) continue;
      if (ishulltet(fliptets[0])) continue;

      fsym(fliptets[0], fliptets[1]);
      if (ishulltet(fliptets[1])) {
        if (carvedmesh && removehullsliver(*this, fliptets[0], fc)) {
          slivercount++;
          if (fc->trackvolume) {
            prismvolumesum += fc->volumedelta;
            fc->volumedelta = 0.0;
          }
        }
        continue;
      }
      if (subfacesbonded) {
        tspivot(fliptets[0], checksh);
        if (checksh.shell != nullptr) continue;
      }

      point *pts = reinterpret_cast<point *>(fliptets[1].tet);
      point pd = oppo(fliptets[0]), pe = oppo(fliptets[1]);
      double sign = inspheresign(pts[4], pts[5], pts[6], pts[7], pd);
      if (sign == 0.0) sign = symbolicperturbation(pts[4], pts[5], pts[6], pts[7], pd);
      if (sign >= 0.0) continue;

      // Find the first edge of the face at which [d,e] does not pass the
      // face's interior (ori <= 0), or which is flat beside a subface.
      double ori = 0.0;
      bool nearflat = false;
      int i;
      for (i = 0; i < 3; i++) {
        point p = org(fliptets[0]), q = dest(fliptets[0]);
        ori = orient3d(p, q, pd, pe);
        if (ori > 0.0 && subfacesbonded) {
          esym(fliptets[0], w);
          tspivot(w, checksh);
          if (checksh.shell == nullptr) {
            esym(fliptets[1], w);
            tspivot(w, checksh);
          }
          if (checksh.shell != nullptr) {
            double dx = pe[0] - pd[0], dy = pe[1] - pd[1], dz = pe[2] - pd[2];
            double len = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (std::fabs(orient3dfast(p, q, pd, pe)) / (len * len * len) < behavior->tolerance) {
              nearflat = true;
              break;
            }
          }
        }
        if (ori <= 0.0) break;
        enextself(fliptets[0]);
        eprevself(fliptets[1]);
      }

      long flipped = 0;
      if (i == 3) {
        flip23(fliptets, 0, fc);
        flipped = 1;
      } else {
        if (segmentsbonded) {
          tsspivot1(fliptets[0], checkseg);
          if (checkseg.shell != nullptr) continue;
        }
        esymself(fliptets[0]);
        int n = flipint::edgestar(fliptets);
        if (n == 3 && subfacesbonded && !flipint::subfacesfollowflip32(fliptets)) {
          continue;
        } else if (n == 3) {
          flip32(fliptets, 0, fc);
          flipped = 1;
        } else if (n == 4 && nearflat) {
          continue;
        } else if (n == 4 && (ori == 0.0 || (carvedmesh && apex(fliptets[3]) == infinitevertex))) {
          flipint::flip44(*this, fliptets, fc);
          flip23total--;
          flip32total--;
          flip44total++;
          flipped = 1;
        } else {
          badface *bf;
          unflippablefaces->newindex(reinterpret_cast<void **>(&bf));
          bf->tetface = fliptets[0];
          bf->faceorg = org(fliptets[0]);
          bf->facedest = dest(fliptets[0]);
          bf->faceapex = apex(fliptets[0]);
        }
      }
      if (flipped) {
        passcount++;
        if (fc->trackvolume) {
          prismvolumesum += fc->volumedelta;
          fc->volumedelta = 0.0;
        }
      }
    }

    totalcount += passcount;
    if (verbose > 2 && passcount > 0) std::printf("      Performed %ld flips.\n", passcount);
    if (passcount == 0 || unflippablefaces->objectcount == 0) break;
    // A pass flipped something: retry the saved faces that still exist.
    for (int k = 0; k < static_cast<int>(unflippablefaces->objectcount); k++) {
      badface *bf = static_cast<badface *>(unflippablefaces->lookup(k));
      if (isdeadtet(bf->tetface.tet)) continue;
      if (org(bf->tetface) == bf->faceorg && dest(bf->tetface) == bf->facedest &&
          apex(bf->tetface) == bf->faceapex)
        flippush(lawsonstacktop, &bf->tetface);
    }
    unflippablefaces->restart();
    if (verbose > 2)
      std::printf("      Lawson flip %ld faces.\n", static_cast<long>(fliprecordpool->liveitems));
    passcount = 0;
  }

  if (verbose > 2) {
    if (totalcount > 0) std::printf("      Performed %ld flips.\n", totalcount);
    if (slivercount > 0) std::printf("      Removed %ld hull slivers.\n", slivercount);
    if (unflippablefaces->objectcount > 0)
      std::printf("      %ld unflippable edges remained.\n",
                  static_cast<long>(unflippablefaces->objectcount));
  }
  assert(lawsonstacktop == nullptr);
  return totalcount + slivercount;
}
