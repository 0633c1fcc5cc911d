// qualitystatistics.cpp: orvanemesh::qualitystatistics(), the -V report of
// volumes, edge lengths, aspect ratios, face angles and dihedral angles over
// the tetrahedra of the mesh, with their histograms. Reads the mesh only.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/qualityint.h"

// Running extremes and histograms of the report.
struct qualitytally {
  // Both volumes start at 0, but the first tetrahedron overwrites the smallest one through
  // anyvolume; without that flag a mesh of positive volumes would report 0 as its minimum.
  double smallestvolume = 0.0, largestvolume = 0.0;
  // Kept squared so that the loops need no root per edge; printextremes takes the root. The
  // shortest must be raised from 0 before tallying, or no edge could be smaller.
  double shortestsq = 0.0, longestsq = 0.0;  // squared edge lengths
  double smallestaspect = 1e16, largestaspect = 0.0;
  double smallestfaceangle = 180.0, largestfaceangle = 0.0;
  double smallestdihedral = 180.0, largestdihedral = 0.0;
  bool anyvolume = false;
  long aspecthist[ASPECTBINS] = {};
  // Both angle histograms have 18 entries but different bins: faceanglebin's are 10 degrees wide
  // throughout, dihedralbin's are not.
  long faceanglehist[ANGLEBINS] = {};
  long dihedralhist[ANGLEBINS] = {};
};

// Angle at O between the edges to P and Q, in radians. An edge of length 0 gives 0/0, a NaN that
// passes both clamps (its comparisons are false) and comes out of acos, where tallyface tests for
// it.
static double edgeangle(const double *o, const double *p, const double *q) {
  double u[3], v[3];
  for (int i = 0; i < 3; i++) {
    u[i] = p[i] - o[i];
    v[i] = q[i] - o[i];
  }
  const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  double c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv);
  // Rounding can push the cosine of nearly parallel edges just past 1; acos would then return NaN
  // and the face would be mistaken for one with a zero edge.
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return std::acos(c);
}

// The three angles of the face of T; a face with an edge of length 0 has no
// angles and is left out.
static void tallyface(const orvanemesh *m, const triface &t, qualitytally &q) {
  point pa = m->org(t), pb = m->dest(t), pc = m->apex(t);
  const double PI = orvanemesh::PI;
  const double a = edgeangle(pa, pb, pc), b = edgeangle(pb, pa, pc);
  // Two angles are enough for the test: the one at pa uses edges ab and ac, the one at pb uses ba
  // and bc, so each of the three edges is covered.
  if (std::isnan(a) || std::isnan(b)) return;
  const double angles[3] = {a / PI * 180.0, b / PI * 180.0, (PI - a - b) * 180.0 / PI};
  for (double angle : angles) {
    if (angle < q.smallestfaceangle) q.smallestfaceangle = angle;
    if (angle > q.largestfaceangle) q.largestfaceangle = angle;
    q.faceanglehist[faceanglebin(angle)]++;
  }
}

// Unit inward normals N of the faces opposite A, B, C, D and the reciprocal
// of the smallest height in *INVHEIGHT; false when they cannot be had, after
// the warning for a tetrahedron of non-positive volume.
static bool facenormals(orvanemesh *m, point pa, point pb, point pc, point pd, double volume,
                        double N[4][3], double *invheight) {
  double eliminated;  // 0 when the elimination met a zero row or pivot
  // The normals come back unnormalised, each as long as the reciprocal of the height on its face:
  // length 4 means height 0.25. The greatest length therefore belongs to the smallest height, and
  // must be read before the division.
  m->tetallnormal(pa, pb, pc, pd, N, &eliminated);
  if (eliminated > 0.0) {
    *invheight = 0.0;
    for (int k = 0; k < 4; k++) {
      const double l = std::sqrt(N[k][0] * N[k][0] + N[k][1] * N[k][1] + N[k][2] * N[k][2]);
      if (l > *invheight) *invheight = l;
      for (int i = 0; i < 3; i++) N[k][i] /= l;
    }
    return true;
  }
  if (volume <= 0.0) {
    printf("  !! Warning:  A %s tet (%d,%d,%d,%d).\n", volume < 0.0 ? "inverted" : "degenerated",
           m->pointindex(pa), m->pointindex(pb), m->pointindex(pc), m->pointindex(pd));
    return false;
  }
  // Fallback for a positive volume whose elimination failed. Each call leaves out the corner
  // opposite its face; the corner order fixes the side the normal points to, which must agree for
  // all four because tallytet uses the sign of their dot products.
  m->facenormal(pc, pb, pd, N[0], 1, nullptr);
  m->facenormal(pa, pc, pd, N[1], 1, nullptr);
  m->facenormal(pb, pa, pd, N[2], 1, nullptr);
  m->facenormal(pa, pb, pc, N[3], 1, nullptr);
  double largestarea = 0.0;
  for (int k = 0; k < 4; k++) {
    const double l = std::sqrt(N[k][0] * N[k][0] + N[k][1] * N[k][1] + N[k][2] * N[k][2]);
    if (l == 0.0) return false;  // no direction to measure angles with
    // These normals are twice as long as the face area, hence the half. A height is 3 * volume /
    // area, so the largest face has the smallest height: volume 1 and area 6 give height 0.5 and a
    // reciprocal of 2.
    if (0.5 * l > largestarea) largestarea = 0.5 * l;
    for (int i = 0; i < 3; i++) N[k][i] /= l;
  }
  *invheight = largestarea / (3.0 * volume);
  return true;
}

// Adds one tetrahedron to Q. Volume and edge lengths are tallied before facenormals can fail, so a
// flat or inverted element still counts there, but adds nothing to the aspect, dihedral and face
// angle figures.
static void tallytet(orvanemesh *m, tetrahedron tet, qualitytally &q) {
  point p[4];
  for (int i = 0; i < 4; i++) p[i] = static_cast<point>(tet[4 + i]);
  // Adding 0 turns the -0 of a flat tetrahedron into 0.
  const double volume = -m->orient3dfast(p[0], p[1], p[2], p[3]) / 6.0 + 0.0;
  if (!q.anyvolume || volume < q.smallestvolume) q.smallestvolume = volume;
  if (volume > q.largestvolume) q.largestvolume = volume;
  q.anyvolume = true;
  double longest = 0.0;
  for (int i = 0; i < 3; i++) {
    for (int j = i + 1; j < 4; j++) {
      const double dx = p[i][0] - p[j][0], dy = p[i][1] - p[j][1], dz = p[i][2] - p[j][2];
      const double l = dx * dx + dy * dy + dz * dz;
      if (l < q.shortestsq) q.shortestsq = l;
      if (l > q.longestsq) q.longestsq = l;
      if (l > longest) longest = l;
    }
  }
  double N[4][3], invheight;
  if (!facenormals(m, p[0], p[1], p[2], p[3], volume, N, &invheight)) return;

  // Longest edge over smallest height. A regular tetrahedron of edge 1 has height 0.816, so its
  // ratio is 1.22 and it falls in bin 0.
  const double aspect = std::sqrt(longest) * invheight;
  if (aspect < q.smallestaspect) q.smallestaspect = aspect;
  if (aspect > q.largestaspect) q.largestaspect = aspect;
  q.aspecthist[aspectbin(aspect)]++;

  for (int i = 0; i < 3; i++) {
    for (int j = i + 1; j < 4; j++) {
      const double dot = N[i][0] * N[j][0] + N[i][1] * N[j][1] + N[i][2] * N[j][2];
      // With all normals pointing inward, the dihedral angle is 180 degrees minus the angle
      // between them, hence the sign change. Perpendicular faces give dot 0, angle 90 and bin 9.
      double c = -dot;
      if (dot > 1.0) c = -1.0;
      if (dot < -1.0) c = 1.0;
      const double angle = std::acos(c) / orvanemesh::PI * 180.0;
      // A NaN would fail each range test in dihedralbin and reach its conversion to int, which is
      // undefined.
      if (std::isnan(angle)) continue;
      if (angle < q.smallestdihedral) q.smallestdihedral = angle;
      if (angle > q.largestdihedral) q.largestdihedral = angle;
      q.dihedralhist[dihedralbin(angle)]++;
    }
  }

  // Each face once: towards a hull tetrahedron, or towards a later record.
  for (int f = 0; f < 4; f++) {
    triface t(tet, f), n;
    orvanemesh::fsym(t, n);
    if (n.tet == nullptr) continue;
    if (m->ishulltet(n) || n.tet > tet) tallyface(m, t, q);
  }
}

static void printextremes(const qualitytally &q) {
  char largestface[9], largestdihedral[9];
  // Cut rather than rounded, so that an angle just short of flat stays visible: 179.99999 prints
  // as 179.9999, where %.5g would show 180.
  cutdigits(q.largestfaceangle, largestface);
  cutdigits(q.largestdihedral, largestdihedral);
  printf("  Smallest volume: %16.5g   |  Largest volume: %16.5g\n", q.smallestvolume,
         q.largestvolume);
  printf("  Shortest edge:   %16.5g   |  Longest edge:   %16.5g\n", std::sqrt(q.shortestsq),
         std::sqrt(q.longestsq));
  printf("  Smallest asp.ratio: %13.5g   |  Largest asp.ratio: %13.5g\n", q.smallestaspect,
         q.largestaspect);
  printf("  Smallest facangle: %14.5g   |  Largest facangle:       %s\n", q.smallestfaceangle,
         largestface);
  printf("  Smallest dihedral: %14.5g   |  Largest dihedral:       %s\n\n", q.smallestdihedral,
         largestdihedral);
}

static void printhistograms(const qualitytally &q) {
  const double *b = aspectbounds;
  const long *h = q.aspecthist;
  printf("  Aspect ratio histogram:\n");
  // Bins 0 to 5 run down the left column and 6 to 11 down the right. The last entry of
  // aspectbounds is no bound and is not printed. A ratio equal to a bound is counted in the lower
  // bin.
  printf("         < %-6.6g    :  %8ld      | %6.6g - %-6.6g     :  %8ld\n", b[0], h[0], b[5],
         b[6], h[6]);
  for (int k = 0; k < 4; k++) {
    printf("  %6.6g - %-6.6g    :  %8ld      | %6.6g - %-6.6g     :  %8ld\n", b[k], b[k + 1],
           h[k + 1], b[k + 6], b[k + 7], h[k + 7]);
  }
  printf("  %6.6g - %-6.6g    :  %8ld      | %6.6g -            :  %8ld\n", b[4], b[5], h[5],
         b[10], h[11]);
  printf("  (A tetrahedron's aspect ratio is its longest edge length");
  printf(" divided by its\n");
  printf("    smallest side height)\n\n");

  printf("  Face angle histogram:\n");
  for (int k = 0; k < 9; k++) {
    printf("    %3d - %3d degrees:  %8ld      |    %3d - %3d degrees:  %8ld\n", 10 * k,
           10 * k + 10, q.faceanglehist[k], 10 * k + 90, 10 * k + 100, q.faceanglehist[k + 9]);
  }
  printf("\n");

  // These labels repeat the boundaries coded in dihedralbin and must change with them: row k shows
  // bin k on the left and bin k + 9 on the right. For example, 75 degrees goes to bin 8, labelled
  // 70 - 80, and 115 to bin 10, labelled 110 - 120.
  static const int left[9][2] = {{0, 5},   {5, 10},  {10, 20}, {20, 30}, {30, 40},
                                 {40, 50}, {50, 60}, {60, 70}, {70, 80}};
  static const int right[9][2] = {{80, 110},  {110, 120}, {120, 130}, {130, 140}, {140, 150},
                                  {150, 160}, {160, 170}, {170, 175}, {175, 180}};
  printf("  Dihedral angle histogram:\n");
  for (int k = 0; k < 9; k++) {
    printf("     %3d - %2d degrees:  %8ld      |    %3d - %3d degrees:  %8ld\n", left[k][0],
           left[k][1], q.dihedralhist[k], right[k][0], right[k][1], q.dihedralhist[k + 9]);
  }
}

void orvanemesh::qualitystatistics() {
  printf("Mesh quality statistics:\n\n");
  qualitytally q;
  const double extents =
      (bboxxmax - bboxxmin) + (bboxymax - bboxymin) + (bboxzmax - bboxzmin);
  // Starting value no edge within the bounding box can exceed, since the sum of the sides is at
  // least the diagonal: a 3 by 4 by 12 box gives 19 against 13.
  q.shortestsq = extents * extents;
  // The attribute count is tested first because the exterior mark, -1, sits in the last attribute;
  // with none the index would be -1.
  const bool skipexterior = behavior->keepconvexhull && tetattribcount > 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    if (skipexterior && tetattribute(tet, tetattribcount - 1) == -1.0) continue;
    tallytet(this, tet, q);
  }
  printextremes(q);
  printhistograms(q);
  // An angle of exactly PI counts as nothing to report. The value is held in radians and printed
  // in degrees.
  if (mininputdihedral != PI) {
    printf("  Minimum input dihedral angle is %g (degree).\n", mininputdihedral / PI * 180.0);
  }
  printf("\n\n");
}
