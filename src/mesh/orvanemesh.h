// orvanemesh.h: the mesh store. Element records and their slot layout,
// tagged links, the triface and face handles, the version tables, every
// inline navigation and bonding primitive, and the class orvanemesh whose
// member functions are the meshing stages. This comment is the design note.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mesh/pools.h"
#include "mesh/refinequeue.h"

class orvanebehavior;
class orvaneio;

// ---------------------------------------------------------------------------
// Records
//
// Every record is an array of 8-byte slots. Int index i of a record is its
// i-th 4-byte int (bytes 4i to 4i + 3), so ints 2k and 2k + 1 share slot k.
// Slots hold doubles, record addresses, tagged links or int pairs; all but
// the plain address slots of tetrahedra and shellfaces are read and written
// through the memcpy accessors below (recdouble, recint, recptr).
//
// Tetrahedron (item of tetpool, 16-byte aligned):
//   slot 0-3   tetneighbors  neighbour across face f, tagged, code = bondtbl
//   slot 4-7   tetcorners    corners 0..3; corner 0 null: dead record;
//                            corner 3 == infinitevertex: hull tetrahedron
//   slot 8     tetsegments   null or the 6-slot segment-link array
//   slot 9     tetsubfaces   null or the 4-slot subface-link array
//   int 20     tetindex      element number (int 21 holds the row of the
//                            second-order nodes, see highorder)
//   int 22     tetflags      flag word (int 23 unused)
//   slot 12..  tetattributes tetattribcount doubles
//   slot tetvolumelimitindex the volume bound, only with -a without number
// Face f is opposite corner f. Edge e joins corners: 0 (3,2), 1 (3,0),
// 2 (1,0), 3 (1,2), 4 (1,3), 5 (0,2).
// Flag word bits: 0 infected, 1 tested, 2+f face f queued for a flip test,
// 6+e edge e marked, 12 queued for refinement, 16-31 a counter raised in
// steps of 65536 by the flip routines. Bits 13-15 are never set.
//
// Link arrays: segment-link array (tetsegmentpool, 6 slots): slot e holds
// the subsegment on edge e, tagged with the version given at bonding.
// Subface-link array (tetsubfacepool, 4 slots): slot f holds the subface on
// face f, tagged with tsbondtbl[tet version][subface version].
//
// Shellface (subfacepool or subsegmentpool, 8-byte aligned):
//   slot 0-2   shellneighbors subface: next subface around edge e, tagged;
//                            subsegment: 0 a subface holding it, 1 next piece
//                            at the destination end of version 0, 2 next
//                            piece at the origin end
//   slot 3-5   shellcorners  origin, destination, apex of version 0
//                            (subsegment: slot 5 null); slot 3 null: dead
//   slot 6-8   shellsegments subface: subsegment on edge e, tagged;
//                            subsegment: scratch of facet merging (slot 6)
//   slot 9-10  shelltets     subface: tetrahedron on side b = version & 1,
//                            code = stbondtbl; subsegment: slot 9 a
//                            tetrahedron at the segment, code = its version
//   slot 11    shellbound    area or length bound, when shellhasbound
//   int subfacemarkindex     marker; + 1 flag word; + 2 input facet or
//                            segment index, when trackinsertradius
// Shellface flag bits: 1 infected, 2 tested (cavity mark), 4 queued, 8 a
// split failed.
//
// Point (pointpool, 8-byte aligned; a point is the address of its record):
//   doubles 0-2                 x, y, z
//   doubles 3..                 pointattribcount attributes (-w: weight)
//   doubles paramslot, +1       u, v (-s only)
//   doubles metricslot..        metricsize size values; the last is the
//                               insertion radius when trackinsertradius
//   slot pointsimplexindex      pointtotet, tagged tetrahedron link
//        + 1                    pointtopoint
//        + 2                    pointtoshellface, tagged (-p, -r or -v)
//        + 3                    pointtobackgroundtet, tagged (-m with a
//                               background mesh)
//   int pointnumberindex        number; + 1 type * 256 + flag byte;
//                               + 2 geometry tag (-s only)
// Point flag byte: 1 marked, 2 tested, 4 and 8 marks of facet insertion by
// flips.
//
// Tagged links: a tetrahedron link is its address with a code in the low 4
// bits, a shellface link its address with a code in the low 3 bits. A link
// whose address part is zero is empty.
//
// Versions. A triface version v (0..11) names face v & 3 and one of its
// three directed edges; v, v + 4, v + 8 are the edges of that face in
// cyclic order. Version 11 lists the corners in slot order. A face version
// s (0..5) names edge s >> 1 (0: slots 3-4, 1: 4-5, 2: 5-3); bit 0 is the
// orientation, and reversing a handle flips it.
//
// Invariants
// M1. Every live tetrahedron has orient3d(org, dest, apex, oppo) < 0 in
//     each of its versions; hull tetrahedra have infinitevertex as corner 3.
// M2. Bonded tetrahedra t, u name their shared face from each side with
//     org(t) == dest(u) and dest(t) == org(u); fsym from any version of the
//     face gives the neighbour's version with origin and destination swapped.
// M3. A bonded subface and tetrahedron face share origin and destination:
//     tspivot from any version of that face gives the subface version with
//     the same origin and destination; stpivot from a subface version whose
//     bit 0 equals that of the bonding version gives the tetrahedron back.
// M4. A dead tetrahedron has corner 0 null, a dead shellface slot 3 null, a
//     dead point type PT_DEAD. Dead records stay in their pool's walk.
// M5. tetpool->liveitems - hullfacecount is the number of tetrahedra.
// M6. Link arrays hang on a tetrahedron from its first bond until it dies.
// M7. A stage that sets a mark in a flag word clears it before returning
//     (the infected marks of a cavityonly insertion are its caller's).
// ---------------------------------------------------------------------------

typedef void **tetrahedron;
typedef void **shellface;
typedef double *point;

// Kind of a point: bits 8 and up of its type-and-flags int.
enum verttype {
  PT_UNUSED = 0,        // not (or no longer) a vertex of the mesh
  PT_DUPLICATE = 1,     // coincides with another vertex
  PT_CORNER = 2,        // input corner
  PT_CORNER2 = 3,       // written like PT_CORNER; nothing assigns it
  PT_FACET = 4,         // vertex of an input facet
  PT_VOLUME = 5,        // vertex inserted into the tetrahedralization
  PT_SEGSTEINER = 6,    // Steiner point on a segment
  PT_FACETSTEINER = 7,  // Steiner point on a facet
  PT_VOLSTEINER = 8,    // Steiner point in the volume
  PT_NONREGULAR = 9,    // weighted point that is not a regular vertex
  PT_DEAD = 10          // released point
};

// A tetrahedron and one of its 12 versions.
struct triface {
  tetrahedron tet;
  int ver;
  triface() : tet(nullptr), ver(0) {}
  triface(tetrahedron t, int v) : tet(t), ver(v) {}
  bool operator==(const triface &o) const { return tet == o.tet && ver == o.ver; }
  bool operator!=(const triface &o) const { return !(*this == o); }
};

// A shellface (subface or subsegment) and one of its 6 versions.
struct face {
  shellface shell;
  int shellver;
  face() : shell(nullptr), shellver(0) {}
  face(shellface s, int v) : shell(s), shellver(v) {}
  bool operator==(const face &o) const { return shell == o.shell && shellver == o.shellver; }
  bool operator!=(const face &o) const { return !(*this == o); }
};

// Slot accessors without type punning. REC is any record address.
inline double recdouble(const void *rec, int slot) {
  double v;
  std::memcpy(&v, static_cast<const char *>(rec) + 8 * slot, sizeof v);
  return v;
}
inline void setrecdouble(void *rec, int slot, double v) {
  std::memcpy(static_cast<char *>(rec) + 8 * slot, &v, sizeof v);
}
inline int recint(const void *rec, int intindex) {
  int v;
  std::memcpy(&v, static_cast<const char *>(rec) + 4 * intindex, sizeof v);
  return v;
}
inline void setrecint(void *rec, int intindex, int v) {
  std::memcpy(static_cast<char *>(rec) + 4 * intindex, &v, sizeof v);
}
inline void *recptr(const void *rec, int slot) {
  void *v;
  std::memcpy(&v, static_cast<const char *>(rec) + 8 * slot, sizeof v);
  return v;
}
inline void setrecptr(void *rec, int slot, const void *v) {
  std::memcpy(static_cast<char *>(rec) + 8 * slot, &v, sizeof v);
}

// Tagged links.
inline tetrahedron encode(const triface &t) {
  return reinterpret_cast<tetrahedron>(reinterpret_cast<uintptr_t>(t.tet) | static_cast<uintptr_t>(t.ver));
}
inline tetrahedron encode2(tetrahedron tet, int ver) {
  return reinterpret_cast<tetrahedron>(reinterpret_cast<uintptr_t>(tet) | static_cast<uintptr_t>(ver));
}
inline void decode(const void *link, triface &t) {
  uintptr_t v = reinterpret_cast<uintptr_t>(link);
  t.ver = static_cast<int>(v & 15);
  t.tet = reinterpret_cast<tetrahedron>(v & ~static_cast<uintptr_t>(15));
}
inline tetrahedron tetaddress(const void *link) {
  return reinterpret_cast<tetrahedron>(reinterpret_cast<uintptr_t>(link) & ~static_cast<uintptr_t>(15));
}
inline shellface sencode(const face &s) {
  return reinterpret_cast<shellface>(reinterpret_cast<uintptr_t>(s.shell) | static_cast<uintptr_t>(s.shellver));
}
inline shellface sencode2(shellface sh, int ver) {
  return reinterpret_cast<shellface>(reinterpret_cast<uintptr_t>(sh) | static_cast<uintptr_t>(ver));
}
inline void sdecode(const void *link, face &s) {
  uintptr_t v = reinterpret_cast<uintptr_t>(link);
  s.shellver = static_cast<int>(v & 7);
  s.shell = reinterpret_cast<shellface>(v & ~static_cast<uintptr_t>(7));
}
inline shellface shelladdress(const void *link) {
  return reinterpret_cast<shellface>(reinterpret_cast<uintptr_t>(link) & ~static_cast<uintptr_t>(7));
}

// ===========================================================================
// Types of the meshing stages. Each area adds its records here.
// ===========================================================================

// ---- Delaunay construction (src/delaunay/) --------------------------------

// Where a point lies, what stopped a walk, and why an insertion was rejected.
enum pointlocation {
  NOTLOCATED = 0,         // the zeroed default; facet walks that fail
  OUTSIDEHULL = 1,        // outside the convex hull; as input: locate the point
  INSIDETET = 2,          // strictly inside the tetrahedron of the handle
  ONTETFACE = 3,          // on the face of the handle
  ONTETEDGE = 4,          // on the edge (origin, destination) of the handle
  ONEXISTINGVERTEX = 5,   // on the vertex at the origin of the handle
  INVERTEXBALL = 6,       // rejected: within half the size of a cavity vertex
  ENCROACHESSEGMENT = 7,  // rejected: encroaches a subsegment (encroachedsegs)
  ENCROACHESSUBFACE = 8,  // rejected: encroaches a subface; a walk stopped at one
  TOOCLOSETOVERTEX = 9,   // rejected: nearer than tooclosedistance to a vertex
  NOTREGULAR = 10,        // rejected: lifted point above the lower hull (-w)
  GIVENSTAR = 11,         // the caller gives the cavity in cavityoldtets
  TARGETNOTINCAVITY = 12  // rejected: the refinement target left the cavity
};

// Options and result of one insertpoint(). Callers start from the zeroed
// record and set what they need.
struct insertvertexflags {
  int location = 0;             // pointlocation; in: how to locate, out: result
  int cavitybyinsphere = 0;     // grow the cavity by the Bowyer-Watson test
  int queueforflips = 0;        // 1 outer faces, 2 also inner faces to the Lawson stack
  int splitboundary = 0;        // the point splits onsubface or onsegment
  int validatecavity = 0;       // shrink the cavity until the point sees its faces
  int respectboundary = 0;      // with validatecavity: keep shellfaces out
  int rejectmask = 0;           // 1 segment, 2 subface encroachment, 4 vertex ball
  int queuemask = 0;            // 1 subsegments, 2 subfaces, 4 tetrahedra queued
  int cavityonly = 0;           // form and check the cavity only
  int assignsize = 0;           // give the new point a size value
  int surfacelocation = 0;      // location handed to the facet insertion
  int surfacecavitybyincircle = 0;  // cavity mode handed to the facet insertion
  int refinetarget = 0;         // 1 targettet, 2 targetsubface must stay in the cavity
  triface targettet;
  face targetsubface;
  int findnearest = 0;          // report the nearest cavity vertex
  double nearestdistance = 0.0;  // out
  point nearestvertex = nullptr;  // out
};

// ---- flips (src/delaunay/) ------------------------------------------------

// A queued face or element: the record of the Lawson stack, of deferred
// unflippable faces, of encroached subfaces and of the bad tetrahedra of
// the optimisation. Each user assigns the fields it needs.
struct badface {
  triface tetface;
  face subface;
  double priority;
  double center[6];
  point faceorg, facedest, faceapex, faceoppo, neighboroppo;
  badface *next;
  badface()
      : priority(0.0), center{0, 0, 0, 0, 0, 0}, faceorg(nullptr), facedest(nullptr),
        faceapex(nullptr), faceoppo(nullptr), neighboroppo(nullptr), next(nullptr) {}
};

// Options and results of one flip or flip sequence. A caller zeroes every
// field (the constructor does) and sets what it needs.
struct flipconstraints {
  int queuelevel;        // Lawson pushes: 0 none, 1 faces opposite the
                         // reference vertex, 2 every new face
  int queuemask;         // 1 subsegments, 2 subfaces, 4 new tetrahedra go
                         // to the refinement queues (only while they exist)
  int undoflips;         // edge removal reverts the flips of a failure
  int recordnewtets;     // edge removal lists the tetrahedra it makes
  int collectsegments;   // edge removal lists each blocking segment once
  int trackvolume;       // each flip adds its lifted-volume change below
  double volumetolerance;  // least decrease accepted by edge removal
  double volumedelta;      // sum of tetprismvol: new less removed
  int improveangle;      // edge removal needs a better largest dihedral
  double maxcosinein;    // cosine of the largest dihedral angle to beat
  double maxcosineout;   // out: smallest such cosine accepted
  int checkeligibility;  // edge removal asks checkflipeligibility
  point segendpoints[2];   // a segment under recovery, or null
  point facetvertices[3];  // a facet triangle under recovery, or null
  point removevertex;      // a vertex being removed, or null
  flipconstraints()
      : queuelevel(0), queuemask(0), undoflips(0), recordnewtets(0), collectsegments(0),
        trackvolume(0), volumetolerance(0.0), volumedelta(0.0), improveangle(0),
        maxcosinein(0.0), maxcosineout(0.0), checkeligibility(0), segendpoints{nullptr, nullptr},
        facetvertices{nullptr, nullptr, nullptr}, removevertex(nullptr) {}
};

// ---- vertex smoothing (src/delaunay/) ---------------------------------------

// One request to smoothpoint(), built on the caller's stack. The first
// objective flag set (volume, aspect, dihedral) decides what is maximised:
// the worst value over the star's tetrahedra.
struct optparameters {
  int objvolume = 0;        // six times the signed volume
  int objaspect = 0;        // 1 / aspect ratio
  int objdihedral = 0;      // 1 + cosine of the largest dihedral angle
  double startvalue = 0.0;  // in: worst value at the current position, to beat
  double bestvalue = 0.0;   // out: best worst-value reached
  int numdirections = 10;   // trial positions per pass (at most one per link face)
  double stepfraction = 0.01;  // step toward a link face's centroid, as a fraction
  int maxpasses = -1;       // limit on improving passes; <= 0: none
  int passesdone = 0;       // out: improving passes, written only when > 0
};

// ---- geometry and local search (src/delaunay/) ----------------------------

// How a segment meets a triangle, a face or an edge; shared by the
// intersection tests and the local searches.
enum interresult {
  NOINTERSECTION = 0,
  INTERSECTING = 1,
  COMMONVERTEX = 2,
  COMMONEDGE = 3,
  COMMONFACE = 4,
  ENDONEDGE = 5,
  ENDONFACE = 6,
  THROUGHVERTEX = 7,
  THROUGHEDGE = 8,
  THROUGHFACE = 9
};

// ---- boundary recovery (src/boundary/) ------------------------------------

// ---- reconstruction, refinement, optimisation (src/quality/) --------------

// ---- checks and statistics (src/quality/) ---------------------------------

// ---- mesh writers (src/mesh/) ---------------------------------------------

// ===========================================================================
// The mesh object
// ===========================================================================

class orvanemesh {
 public:
  // ---- links --------------------------------------------------------------
  orvaneio *input = nullptr;            // the container the mesh is built from
  orvaneio *extrainput = nullptr;       // points of -i; null in a background mesh
  orvanebehavior *behavior = nullptr;   // the switches
  orvanemesh *backgroundmesh = nullptr; // owned; the sizing mesh of -m

  // ---- element and link pools ---------------------------------------------
  memorypool *tetpool = nullptr;
  memorypool *subfacepool = nullptr;      // only with -p or -r
  memorypool *subsegmentpool = nullptr;   // only with -p or -r
  memorypool *pointpool = nullptr;        // the infinite vertex is not in it
  memorypool *tetsubfacepool = nullptr;   // 4-slot subface-link arrays
  memorypool *tetsegmentpool = nullptr;   // 6-slot segment-link arrays

  // ---- queues and the flip stack ------------------------------------------
  refinequeue *badtetpool = nullptr;      // triface items; owned by refinement
  refinequeue *badsubfacepool = nullptr;  // face items; owned by refinement
  refinequeue *badsegmentpool = nullptr;  // face items; owned by refinement
  memorypool *fliprecordpool = nullptr;   // badface records of linked face lists
  arraypool *unflippablefaces = nullptr;  // badface records
  badface *lawsonstacktop = nullptr;      // top of the Lawson stack

  // ---- work lists (empty between two insertions) ----------------------------
  arraypool *cavitytets = nullptr;             // triface
  arraypool *cavityboundary = nullptr;         // triface
  arraypool *cavityoldtets = nullptr;          // triface
  arraypool *cavitysubfaces = nullptr;         // face (-p or -r)
  arraypool *cavitysegments = nullptr;         // face (-p or -r)
  arraypool *cavityvertices = nullptr;         // point
  arraypool *lostsubfaces = nullptr;           // face (-p or -r)
  arraypool *lostsegments = nullptr;           // face (-p or -r)
  arraypool *surfacecavity = nullptr;          // face (-p or -r)
  arraypool *surfacecavityboundary = nullptr;  // face (-p or -r)
  arraypool *surfacecavitysegments = nullptr;  // face (-p or -r)
  arraypool *pendingsegments = nullptr;        // face (-p or -r)
  arraypool *pendingsubfaces = nullptr;        // face (-p or -r)
  arraypool *pendingsteinerpoints = nullptr;   // point (-p or -r)
  arraypool *encroachedsegs = nullptr;         // face; made by its stage
  arraypool *encroachedsubfaces = nullptr;     // badface; made by its stage

  // ---- maps built on demand (new[] arrays, released by freememory) ----------
  int *verticesbyfacetstart = nullptr;   // run starts in verticesbyfacet
  point *verticesbyfacet = nullptr;      // vertices of the input facets
  point *endpointsbysegment = nullptr;   // two end points per input segment

  // ---- infinite vertex, search handles, second-order nodes ------------------
  point infinitevertex = nullptr;  // owned, outside pointpool
  triface starttet;                // start of point location; kept by freememory
  face recentsubface;              // kept by freememory
  point *midedgetable = nullptr;   // six nodes per tetrahedron row (new[])

  // ---- record layout (set by initializepools) -------------------------------
  int pointattribcount = 0;
  int tetattribcount = 0;
  int metricsize = 0;
  int metricslot = 0;           // double index of the first size value
  int paramslot = 0;            // double index of u, v (-s)
  int pointsimplexindex = 0;    // slot of the first point link
  int pointnumberindex = 0;     // int index of the point number
  int insradiusslot = 0;        // double index of the insertion radius
  int tetattribindex = 0;       // slot of the first tetrahedron attribute
  int tetvolumelimitindex = 0;  // slot of the volume bound
  int tetflagindex = 22;        // int index of the flag word; kept by freememory
  int subfacemarkindex = 0;     // int index of the shellface marker
  int shellboundslot = 0;       // slot of the shellface bound

  // ---- mode flags -----------------------------------------------------------
  int segmentsbonded = 0;
  int subfacesbonded = 0;
  int shellhasbound = 0;
  int carvedmesh = 0;
  int exteriorkept = 0;  // -c: carveholes kept the exterior; the mesh stays convex
  int currentlinklevel = 1;
  int trackinsertradius = 0;

  // ---- random sampling ------------------------------------------------------
  int64_t samplecount = 0;
  uint64_t randomstate = 1;

  // ---- angle bounds (set by the stage that reads them; kept by freememory) --
  double cosoptmaxdihedral = 0.0;
  double cosmindihedral = 0.0;
  double cossmoothdihedral = 0.0;
  double cossliverdihedral = 0.0;

  // ---- input measures -------------------------------------------------------
  double mininputfaceangle;  // PI
  double mininputdihedral;   // PI
  double prismvolumesum = 0.0;
  double bboxdiagonal = 0.0;
  double tooclosedistance = 0.0;
  double bboxxmax = 0.0, bboxxmin = 0.0, bboxymax = 0.0, bboxymin = 0.0;
  double bboxzmax = 0.0, bboxzmin = 0.0;

  // ---- counters ---------------------------------------------------------------
  int64_t inputsegmentcount = 0;
  int64_t hullfacecount = 0;
  int64_t totaledgecount = 0;
  int64_t hulledgecount = 0;
  int64_t steinerbudget = -1;
  int64_t duplicatepointcount = 0;
  int64_t unusedpointcount = 0;
  int64_t nonregularpoints = 0;
  int64_t steinersonsegments = 0;
  int64_t steinersonfacets = 0;
  int64_t steinersinside = 0;
  int64_t flippedregioncount = 0;
  int64_t remeshedcavitycount = 0;
  int64_t enlargedcavitycount = 0;
  int64_t tetsplittotal = 0;
  int64_t facesplittotal = 0;
  int64_t edgesplittotal = 0;
  int64_t flip23total = 0, flip32total = 0, flip44total = 0;
  int64_t flip41total = 0, flip31total = 0, flip22total = 0;
  uint64_t workmemorybytes = 0;

  // ---- point ordering tables (filled by the point sorting) -------------------
  int hilberttransform[8][3][8];
  int hilberttrailingones[8];

  // ---- static members ---------------------------------------------------------
  static constexpr double PI = 3.14159265358979323846264338327950288;

  // Stored version tables (read only).
  static constexpr int orgpivot[12] = {7, 7, 5, 5, 6, 4, 4, 6, 5, 6, 7, 4};
  static constexpr int destpivot[12] = {6, 4, 4, 6, 5, 6, 7, 4, 7, 7, 5, 5};
  static constexpr int apexpivot[12] = {5, 6, 7, 4, 7, 7, 5, 5, 6, 4, 4, 6};
  static constexpr int oppopivot[12] = {4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7};
  static constexpr int esymtbl[12] = {9, 6, 11, 4, 3, 7, 1, 5, 10, 0, 8, 2};
  static constexpr int ver2edge[12] = {0, 1, 2, 3, 3, 5, 1, 5, 4, 0, 4, 2};
  static constexpr int edge2ver[6] = {0, 1, 2, 3, 8, 5};
  static constexpr int epivot[12] = {4, 5, 2, 11, 4, 5, 2, 11, 4, 5, 2, 11};
  static constexpr int sorgpivot[6] = {3, 4, 4, 5, 5, 3};
  static constexpr int sdestpivot[6] = {4, 3, 5, 4, 3, 5};
  static constexpr int sapexpivot[6] = {5, 5, 3, 3, 4, 4};
  static constexpr int snextpivot[6] = {2, 5, 4, 1, 0, 3};

  // Computed version tables, written by inittables().
  static int enexttbl[12], eprevtbl[12];
  static int enextesymtbl[12], eprevesymtbl[12];
  static int eorgoppotbl[12], edestoppotbl[12];
  static int bondtbl[12][12], fsymtbl[12][12];
  static int facepivot1[12], facepivot2[12][12];
  static int tsbondtbl[12][6], tspivottbl[12][6];
  static int stbondtbl[12][6], stpivottbl[12][6];

  // ===========================================================================
  // Store: set-up, release, records (src/mesh/)
  // ===========================================================================
  orvanemesh(orvanebehavior *b = nullptr, orvaneio *in = nullptr, orvaneio *addin = nullptr);
  ~orvanemesh();  // calls freememory()
  orvanemesh(const orvanemesh &) = delete;
  orvanemesh &operator=(const orvanemesh &) = delete;

  static void inittables();
  void initializepools();
  void freememory();

  void maketetrahedron(triface *t);
  // maketetrahedron's record, inline for the insertion loop, which reads
  // whether -a without a number gives the record a volume bound once.
  tetrahedron newtetrecord(bool withvolumebound) {
    tetrahedron tet = static_cast<tetrahedron>(tetpool->alloc());
    for (int i = 0; i < 10; i++) tet[i] = nullptr;
    settetflags(tet, 0);
    for (int i = 0; i < tetattribcount; i++) settetattribute(tet, i, 0.0);
    if (withvolumebound) setvolumebound(tet, -1.0);
    return tet;
  }
  void makeshellface(memorypool *pool, face *s);
  void makepoint(point *p, enum verttype type);
  // Neighbours' links to TET are the caller's to clear (keeps M4, M6).
  void tetrahedrondealloc(tetrahedron tet) {
    if (tet[8] != nullptr) tetsegmentpool->dealloc(tet[8]);
    if (tet[9] != nullptr) tetsubfacepool->dealloc(tet[9]);
    tet[4] = nullptr;
    tetpool->dealloc(tet);
  }
  void shellfacedealloc(memorypool *pool, shellface sh);
  void pointdealloc(point p);

  // Walks in pool issue order; each starts with traversalinit() of its pool.
  tetrahedron tetrahedrontraverse() {  // live, not hull
    tetrahedron tet;
    do {
      tet = static_cast<tetrahedron>(tetpool->traverse());
      if (tet == nullptr) return nullptr;
    } while (tet[4] == nullptr || tet[7] == infinitevertex);
    return tet;
  }
  tetrahedron alltetrahedrontraverse() {  // live, hull included
    tetrahedron tet;
    do {
      tet = static_cast<tetrahedron>(tetpool->traverse());
      if (tet == nullptr) return nullptr;
    } while (tet[4] == nullptr);
    return tet;
  }
  shellface shellfacetraverse(memorypool *pool) {
    shellface sh;
    do {
      sh = static_cast<shellface>(pool->traverse());
      if (sh == nullptr) return nullptr;
    } while (sh[3] == nullptr);
    return sh;
  }
  point pointtraverse() {
    point p;
    do {
      p = static_cast<point>(pointpool->traverse());
      if (p == nullptr) return nullptr;
    } while (pointtype(p) == PT_DEAD);
    return p;
  }

  int randomnation(int choices);
  point farsorg(face &seg);
  void makeindex2pointmap(point *&idx2verlist);
  void makepoint2submap(memorypool *pool, int *&idx2faclist, face *&facperverlist);

  // ---- triface navigation (one or two loads and a table lookup) -----------
  point org(const triface &t) const { assert(livehandle(t)); return static_cast<point>(t.tet[orgpivot[t.ver]]); }
  point dest(const triface &t) const { assert(livehandle(t)); return static_cast<point>(t.tet[destpivot[t.ver]]); }
  point apex(const triface &t) const { assert(livehandle(t)); return static_cast<point>(t.tet[apexpivot[t.ver]]); }
  point oppo(const triface &t) const { assert(livehandle(t)); return static_cast<point>(t.tet[oppopivot[t.ver]]); }
  // T turned to the version of its tetrahedron whose origin is A and
  // destination B (each directed edge names one of the twelve); false, T
  // unchanged, when the tetrahedron has no such edge.
  bool turntoedge(triface &t, point a, point b) const {
    for (int v = 0; v < 12; v++) {
      const triface u(t.tet, v);
      if (org(u) == a && dest(u) == b) {
        t = u;
        return true;
      }
    }
    return false;
  }
  void setorg(const triface &t, point p) { t.tet[orgpivot[t.ver]] = p; }
  void setdest(const triface &t, point p) { t.tet[destpivot[t.ver]] = p; }
  void setapex(const triface &t, point p) { t.tet[apexpivot[t.ver]] = p; }
  void setoppo(const triface &t, point p) { t.tet[oppopivot[t.ver]] = p; }
  void setvertices(const triface &t, point a, point b, point c, point d) {
    setorg(t, a); setdest(t, b); setapex(t, c); setoppo(t, d);
  }

  static void enext(const triface &t, triface &u) { assert(validver(t)); u.tet = t.tet; u.ver = enexttbl[t.ver]; }
  static void enextself(triface &t) { assert(validver(t)); t.ver = enexttbl[t.ver]; }
  static void eprev(const triface &t, triface &u) { assert(validver(t)); u.tet = t.tet; u.ver = eprevtbl[t.ver]; }
  static void eprevself(triface &t) { assert(validver(t)); t.ver = eprevtbl[t.ver]; }
  static void esym(const triface &t, triface &u) { assert(validver(t)); u.tet = t.tet; u.ver = esymtbl[t.ver]; }
  static void esymself(triface &t) { assert(validver(t)); t.ver = esymtbl[t.ver]; }
  static void enextesym(const triface &t, triface &u) { u.tet = t.tet; u.ver = enextesymtbl[t.ver]; }
  static void enextesymself(triface &t) { t.ver = enextesymtbl[t.ver]; }
  static void eprevesym(const triface &t, triface &u) { u.tet = t.tet; u.ver = eprevesymtbl[t.ver]; }
  static void eprevesymself(triface &t) { t.ver = eprevesymtbl[t.ver]; }
  static void eorgoppo(const triface &t, triface &u) { u.tet = t.tet; u.ver = eorgoppotbl[t.ver]; }
  static void eorgoppoself(triface &t) { t.ver = eorgoppotbl[t.ver]; }
  static void edestoppo(const triface &t, triface &u) { u.tet = t.tet; u.ver = edestoppotbl[t.ver]; }
  static void edestoppoself(triface &t) { t.ver = edestoppotbl[t.ver]; }

  // The same face seen from the neighbour (keeps M2).
  static void fsym(const triface &t, triface &u) {
    assert(t.tet != nullptr && validver(t));
    uintptr_t link = reinterpret_cast<uintptr_t>(t.tet[t.ver & 3]);
    assert((link & 15) < 12);
    u.ver = fsymtbl[t.ver][link & 15];
    u.tet = reinterpret_cast<tetrahedron>(link & ~static_cast<uintptr_t>(15));
  }
  static void fsymself(triface &t) { fsym(t, t); }
  // The next tetrahedron around the edge of t: esym then fsym.
  static void facepivot(const triface &t, triface &u) {
    assert(t.tet != nullptr && validver(t));
    uintptr_t link = reinterpret_cast<uintptr_t>(t.tet[facepivot1[t.ver]]);
    u.ver = facepivot2[t.ver][link & 15];
    u.tet = reinterpret_cast<tetrahedron>(link & ~static_cast<uintptr_t>(15));
  }
  static void facepivotself(triface &t) { facepivot(t, t); }
  // Bonds t and u across their shared face (makes M2 hold).
  static void bond(const triface &t, const triface &u) {
    assert(t.tet != nullptr && u.tet != nullptr && validver(t) && validver(u));
    t.tet[t.ver & 3] = encode2(u.tet, bondtbl[t.ver][u.ver]);
    u.tet[u.ver & 3] = encode2(t.tet, bondtbl[u.ver][t.ver]);
  }
  static void dissolve(const triface &t) { t.tet[t.ver & 3] = nullptr; }

  bool ishulltet(const triface &t) const { return t.tet[7] == infinitevertex; }
  static bool isdeadtet(tetrahedron tet) { return tet[4] == nullptr; }
  static int edgeindex(const triface &t) { return ver2edge[t.ver]; }

  // ---- tetrahedron fields -----------------------------------------------------
  static int tetindex(tetrahedron tet) { return recint(tet, 20); }
  static void settetindex(tetrahedron tet, int n) { setrecint(tet, 20, n); }
  // The flag word sits at a fixed int index (tetflagindex is always that value),
  // so a mark is one load or store at a constant offset.
  static constexpr int tetflagint = 22;
  int tetflags(tetrahedron tet) const { assert(tetflagindex == tetflagint); return recint(tet, tetflagint); }
  void settetflags(tetrahedron tet, int v) { assert(tetflagindex == tetflagint); setrecint(tet, tetflagint, v); }
  double tetattribute(tetrahedron tet, int i) const { return recdouble(tet, tetattribindex + i); }
  void settetattribute(tetrahedron tet, int i, double v) { setrecdouble(tet, tetattribindex + i, v); }
  double volumebound(tetrahedron tet) const { return recdouble(tet, tetvolumelimitindex); }
  void setvolumebound(tetrahedron tet, double v) { setrecdouble(tet, tetvolumelimitindex, v); }

  // Flag bits of a tetrahedron, one at a time.
  bool tetflag(tetrahedron tet, int bit) const { return (tetflags(tet) >> bit) & 1; }
  void settetflag(tetrahedron tet, int bit) { settetflags(tet, tetflags(tet) | (1 << bit)); }
  void cleartetflag(tetrahedron tet, int bit) { settetflags(tet, tetflags(tet) & ~(1 << bit)); }
  void infect(const triface &t) { settetflag(t.tet, 0); }
  void uninfect(const triface &t) { cleartetflag(t.tet, 0); }
  bool infected(const triface &t) const { return tetflag(t.tet, 0); }
  void marktest(const triface &t) { settetflag(t.tet, 1); }
  void unmarktest(const triface &t) { cleartetflag(t.tet, 1); }
  bool marktested(const triface &t) const { return tetflag(t.tet, 1); }
  void markface(const triface &t) { settetflag(t.tet, 2 + (t.ver & 3)); }
  void unmarkface(const triface &t) { cleartetflag(t.tet, 2 + (t.ver & 3)); }
  bool facemarked(const triface &t) const { return tetflag(t.tet, 2 + (t.ver & 3)); }
  void markedge(const triface &t) { settetflag(t.tet, 6 + ver2edge[t.ver]); }
  void unmarkedge(const triface &t) { cleartetflag(t.tet, 6 + ver2edge[t.ver]); }
  bool edgemarked(const triface &t) const { return tetflag(t.tet, 6 + ver2edge[t.ver]); }
  void marktetqueued(const triface &t) { settetflag(t.tet, 12); }
  void unmarktetqueued(const triface &t) { cleartetflag(t.tet, 12); }
  bool tetqueued(const triface &t) const { return tetflag(t.tet, 12); }
  // The counter in bits 16-31 of the flag word.
  int flipcounter(const triface &t) const {
    return static_cast<int>(static_cast<unsigned>(tetflags(t.tet)) >> 16);
  }
  void setflipcounter(const triface &t, int n) {
    unsigned w = (static_cast<unsigned>(tetflags(t.tet)) & 0xffffu) | (static_cast<unsigned>(n) << 16);
    settetflags(t.tet, static_cast<int>(w));
  }
  void raiseflipcounter(const triface &t) { setflipcounter(t, flipcounter(t) + 1); }
  void lowerflipcounter(const triface &t) { setflipcounter(t, flipcounter(t) - 1); }

  // ---- shellface navigation ----------------------------------------------------
  static point sorg(const face &s) { assert(liveshell(s)); return static_cast<point>(s.shell[sorgpivot[s.shellver]]); }
  static point sdest(const face &s) { assert(liveshell(s)); return static_cast<point>(s.shell[sdestpivot[s.shellver]]); }
  static point sapex(const face &s) { assert(liveshell(s)); return static_cast<point>(s.shell[sapexpivot[s.shellver]]); }
  static void setsorg(const face &s, point p) { s.shell[sorgpivot[s.shellver]] = p; }
  static void setsdest(const face &s, point p) { s.shell[sdestpivot[s.shellver]] = p; }
  static void setsapex(const face &s, point p) { s.shell[sapexpivot[s.shellver]] = p; }
  static void setshvertices(const face &s, point a, point b, point c) {
    setsorg(s, a); setsdest(s, b); setsapex(s, c);
  }
  static void sesym(const face &s, face &r) { r.shell = s.shell; r.shellver = s.shellver ^ 1; }
  static void sesymself(face &s) { s.shellver ^= 1; }
  static void snext(const face &s, face &r) { r.shell = s.shell; r.shellver = snextpivot[s.shellver]; }
  static void snextself(face &s) { s.shellver = snextpivot[s.shellver]; }
  static bool isdeadshell(shellface sh) { return sh[3] == nullptr; }

  // The shellface across the edge of s (subface ring, or a subsegment's
  // subface and chain links).
  static void spivot(const face &s, face &r) { assert(liveshell(s)); sdecode(s.shell[s.shellver >> 1], r); }
  static void spivotself(face &s) { assert(liveshell(s)); sdecode(s.shell[s.shellver >> 1], s); }
  static void sbond(const face &s, const face &r) {
    assert(liveshell(s) && liveshell(r));
    s.shell[s.shellver >> 1] = sencode(r);
    r.shell[r.shellver >> 1] = sencode(s);
  }
  static void sbond1(const face &s, const face &r) { s.shell[s.shellver >> 1] = sencode(r); }
  static void sdissolve(const face &s) { s.shell[s.shellver >> 1] = nullptr; }

  // The subsegment on the edge of subface s.
  static void sspivot(const face &s, face &seg) { sdecode(s.shell[6 + (s.shellver >> 1)], seg); }
  static void ssbond(const face &s, const face &seg) {
    s.shell[6 + (s.shellver >> 1)] = sencode(seg);
    seg.shell[0] = sencode(s);
  }
  static void ssbond1(const face &s, const face &seg) { s.shell[6 + (s.shellver >> 1)] = sencode(seg); }
  static void ssdissolve(const face &s) { s.shell[6 + (s.shellver >> 1)] = nullptr; }

  // The tetrahedron on the side of subface s given by bit 0 (keeps M3).
  static void stpivot(const face &s, triface &t) {
    assert(liveshell(s));
    uintptr_t link = reinterpret_cast<uintptr_t>(s.shell[9 + (s.shellver & 1)]);
    t.ver = stpivottbl[link & 15][s.shellver];
    t.tet = reinterpret_cast<tetrahedron>(link & ~static_cast<uintptr_t>(15));
  }
  // Clears both tetrahedron slots of subface s and the subface links of the
  // former tetrahedra.
  static void stdissolve(const face &s) {
    for (int b = 0; b < 2; b++) {
      uintptr_t link = reinterpret_cast<uintptr_t>(s.shell[9 + b]);
      tetrahedron tet = reinterpret_cast<tetrahedron>(link & ~static_cast<uintptr_t>(15));
      if (tet != nullptr && tet[9] != nullptr) static_cast<void **>(tet[9])[link & 3] = nullptr;
      s.shell[9 + b] = nullptr;
    }
  }

  // The tetrahedron at subsegment seg, in the version stored with it.
  static void sstpivot1(const face &seg, triface &t) { decode(seg.shell[9], t); }
  static void sstbond1(const face &seg, const triface &t) { seg.shell[9] = encode(t); }
  static void sstdissolve1(const face &seg) { seg.shell[9] = nullptr; }

  // ---- tetrahedron-shellface links --------------------------------------------
  // The subface on the face of t, or none (s.shell null).
  static void tspivot(const triface &t, face &s) {
    assert(t.tet != nullptr && validver(t));
    void **arr = static_cast<void **>(t.tet[9]);
    if (arr == nullptr) { s.shell = nullptr; s.shellver = 0; return; }
    uintptr_t link = reinterpret_cast<uintptr_t>(arr[t.ver & 3]);
    s.shell = reinterpret_cast<shellface>(link & ~static_cast<uintptr_t>(7));
    s.shellver = s.shell == nullptr ? 0 : tspivottbl[t.ver][link & 7];
  }
  // Bonds the face of t and subface s both ways (makes M3 hold).
  void tsbond(const triface &t, const face &s) {
    assert(livehandle(t) && liveshell(s));
    if (t.tet[9] == nullptr) t.tet[9] = newlinkarray(tetsubfacepool, 4);
    static_cast<void **>(t.tet[9])[t.ver & 3] = sencode2(s.shell, tsbondtbl[t.ver][s.shellver]);
    s.shell[9 + (s.shellver & 1)] = encode2(t.tet, stbondtbl[t.ver][s.shellver]);
  }
  static void tsdissolve(const triface &t) {
    if (t.tet[9] != nullptr) static_cast<void **>(t.tet[9])[t.ver & 3] = nullptr;
  }
  // The subsegment at the edge of t, or none.
  static void tsspivot1(const triface &t, face &seg) {
    assert(t.tet != nullptr && validver(t));
    void **arr = static_cast<void **>(t.tet[8]);
    if (arr == nullptr) { seg.shell = nullptr; seg.shellver = 0; return; }
    sdecode(arr[ver2edge[t.ver]], seg);
  }
  // One way: the subsegment's own tetrahedron link is set by sstbond1.
  void tssbond1(const triface &t, const face &seg) {
    if (t.tet[8] == nullptr) t.tet[8] = newlinkarray(tetsegmentpool, 6);
    static_cast<void **>(t.tet[8])[ver2edge[t.ver]] = sencode(seg);
  }
  static void tssdissolve1(const triface &t) {
    if (t.tet[8] != nullptr) static_cast<void **>(t.tet[8])[ver2edge[t.ver]] = nullptr;
  }

  // ---- shellface fields ----------------------------------------------------------
  int shellmark(shellface sh) const { return recint(sh, subfacemarkindex); }
  void setshellmark(shellface sh, int v) { setrecint(sh, subfacemarkindex, v); }
  int shellflags(shellface sh) const { return recint(sh, subfacemarkindex + 1); }
  void setshellflags(shellface sh, int v) { setrecint(sh, subfacemarkindex + 1, v); }
  int shelltag(shellface sh) const { return recint(sh, subfacemarkindex + 2); }  // trackinsertradius
  void setshelltag(shellface sh, int v) { setrecint(sh, subfacemarkindex + 2, v); }
  double shellbound(shellface sh) const { return recdouble(sh, shellboundslot); }  // shellhasbound
  void setshellbound(shellface sh, double v) { setrecdouble(sh, shellboundslot, v); }

  bool shellflag(const face &s, int bit) const { return (shellflags(s.shell) >> bit) & 1; }
  void setshellflag(const face &s, int bit) { setshellflags(s.shell, shellflags(s.shell) | (1 << bit)); }
  void clearshellflag(const face &s, int bit) { setshellflags(s.shell, shellflags(s.shell) & ~(1 << bit)); }
  void sinfect(const face &s) { setshellflag(s, 0); }
  void suninfect(const face &s) { clearshellflag(s, 0); }
  bool sinfected(const face &s) const { return shellflag(s, 0); }
  void smarktest(const face &s) { setshellflag(s, 1); }
  void sunmarktest(const face &s) { clearshellflag(s, 1); }
  bool smarktested(const face &s) const { return shellflag(s, 1); }
  void smarkqueued(const face &s) { setshellflag(s, 2); }
  void sunmarkqueued(const face &s) { clearshellflag(s, 2); }
  bool squeued(const face &s) const { return shellflag(s, 2); }
  void smarksplitfailed(const face &s) { setshellflag(s, 3); }
  void sunmarksplitfailed(const face &s) { clearshellflag(s, 3); }
  bool ssplitfailed(const face &s) const { return shellflag(s, 3); }

  // ---- point fields ------------------------------------------------------------------
  int pointindex(point p) const { return recint(p, pointnumberindex); }
  void setpointindex(point p, int n) { setrecint(p, pointnumberindex, n); }
  int pointtypeflags(point p) const { return recint(p, pointnumberindex + 1); }
  void setpointtypeflags(point p, int v) { setrecint(p, pointnumberindex + 1, v); }
  enum verttype pointtype(point p) const { return static_cast<enum verttype>(pointtypeflags(p) >> 8); }
  void setpointtype(point p, enum verttype type) {
    setpointtypeflags(p, (pointtypeflags(p) & 0xff) | (static_cast<int>(type) << 8));
  }
  int pointgeomtag(point p) const { return recint(p, pointnumberindex + 2); }  // -s
  void setpointgeomtag(point p, int v) { setrecint(p, pointnumberindex + 2, v); }

  bool pointflag(point p, int bit) const { return (pointtypeflags(p) >> bit) & 1; }
  void setpointflag(point p, int bit) { setpointtypeflags(p, pointtypeflags(p) | (1 << bit)); }
  void clearpointflag(point p, int bit) { setpointtypeflags(p, pointtypeflags(p) & ~(1 << bit)); }
  void pinfect(point p) { setpointflag(p, 0); }
  void puninfect(point p) { clearpointflag(p, 0); }
  bool pinfected(point p) const { return pointflag(p, 0); }
  void pmarktest(point p) { setpointflag(p, 1); }
  void punmarktest(point p) { clearpointflag(p, 1); }
  bool pmarktested(point p) const { return pointflag(p, 1); }
  void pmarktest2(point p) { setpointflag(p, 2); }
  void punmarktest2(point p) { clearpointflag(p, 2); }
  bool pmarktest2ed(point p) const { return pointflag(p, 2); }
  void pmarktest3(point p) { setpointflag(p, 3); }
  void punmarktest3(point p) { clearpointflag(p, 3); }
  bool pmarktest3ed(point p) const { return pointflag(p, 3); }

  // Point links; the tagged ones are stored as encode()/sencode() give them.
  // pointtoshellface needs -p, -r or -v, pointtobackgroundtet a background
  // mesh: other layouts do not reserve those slots.
  tetrahedron pointtotet(point p) const { return static_cast<tetrahedron>(recptr(p, pointsimplexindex)); }
  void setpointtotet(point p, tetrahedron link) { setrecptr(p, pointsimplexindex, link); }
  point pointtopoint(point p) const { return static_cast<point>(recptr(p, pointsimplexindex + 1)); }
  void setpointtopoint(point p, point q) { setrecptr(p, pointsimplexindex + 1, q); }
  shellface pointtoshellface(point p) const { return static_cast<shellface>(recptr(p, pointsimplexindex + 2)); }
  void setpointtoshellface(point p, shellface link) { setrecptr(p, pointsimplexindex + 2, link); }
  tetrahedron pointtobackgroundtet(point p) const {
    return static_cast<tetrahedron>(recptr(p, pointsimplexindex + 3));
  }
  void setpointtobackgroundtet(point p, tetrahedron link) { setrecptr(p, pointsimplexindex + 3, link); }
  // Link slots the layout reserves: 2, 3 (shellface) or 4 (background tet).
  int pointlinkslots() const { return pointnumberindex / 2 - pointsimplexindex; }

  // Double fields of a point.
  double *pointattributes(point p) const { return p + 3; }
  double *pointmetric(point p) const { return p + metricslot; }
  double *pointparams(point p) const { return p + paramslot; }
  double pointinsradius(point p) const { return p[insradiusslot]; }
  void setpointinsradius(point p, double r) { p[insradiusslot] = r; }

  // ===========================================================================
  // Delaunay construction (src/delaunay/)
  // ===========================================================================
  // Point transfer and the incremental construction (transfernodes.cpp,
  // initialdelaunay.cpp, incrementaldelaunay.cpp).
  void transfernodes();
  void initialdelaunay(point pa, point pb, point pc, point pd);
  void incrementaldelaunay(long &sortingtime);

  // Insertion order (hilbert_sort3.cpp).
  void hilbert_init(int n);
  int hilbert_split(point *vertexarray, int arraysize, int label0, int label1, double xmin,
                    double xmax, double ymin, double ymax, double zmin, double zmax);
  void hilbert_sort3(point *vertexarray, int arraysize, int e, int d, int depth, double xmin,
                     double xmax, double ymin, double ymax, double zmin, double zmax);
  void brio_multiscale_sort(point *vertexarray, int arraysize, int threshold, double ratio,
                            int &levels);

  // Point location (randomsample.cpp, locate.cpp, scoutpoint.cpp,
  // getpointmeshsize.cpp). The results are pointlocation values.
  void randomsample(point searchpt, triface *searchtet);
  int locate(point searchpt, triface *searchtet, int subfacestop);
  int locate(point searchpt, triface *searchtet) { return locate(searchpt, searchtet, 0); }
  int scoutpoint(point searchpt, triface *searchtet, int randomstart);
  double getpointmeshsize(point searchpt, triface *searchtet, int loc);

  // Point insertion (insertpoint.cpp): 1 inserted, 0 rejected with the reason
  // in flags->location. Between two calls every work list is empty.
  int insertpoint(point newpoint, triface *searchtet, face *onsubface, face *onsegment,
                  insertvertexflags *flags);
  int insertpoint(point newpoint, triface *searchtet, face *onsubface, insertvertexflags *flags) {
    return insertpoint(newpoint, searchtet, onsubface, nullptr, flags);
  }
  void insertpoint_abort(face *onsegment, insertvertexflags *flags);

  // Perturbed in-sphere and lifted tests (insphere_s.cpp): never 0. Callers
  // that evaluate insphere or orient4d themselves pass an exact 0 to
  // symbolicperturbation, which gives the same sign as these two.
  double insphere_s(point pa, point pb, point pc, point pd, point pe);
  double orient4d_s(point pa, point pb, point pc, point pd, point pe, double aheight,
                    double bheight, double cheight, double dheight, double eheight);
  double symbolicperturbation(point pa, point pb, point pc, point pd, point pe);

  // Scratch of insertpoint while it glues the new tetrahedra: the cavity's
  // boundary edges in an open-addressing table, an entry valid only while its
  // stamp is the current one. It grows to the largest cavity and is reused.
  struct cavityedge {
    point org, dest;   // the edge, as directed in the boundary face seen from inside
    triface side;      // the new tetrahedron's face through the edge and the new point
    uint32_t stamp;
  };
  std::vector<cavityedge> cavityedges;
  uint32_t cavityedgestamp = 0;

  // ===========================================================================
  // flips (src/delaunay/)
  // ===========================================================================
  // The Lawson stack holds each tetrahedron face at most once: a face is on
  // it exactly while its queued bit (flag bit 2 + face) is set, or its
  // record is stale (dead or reused tetrahedron, bit cleared) and skipped by
  // the popper. Handles below are written [p,q,r,s]: origin, destination,
  // apex, opposite vertex.

  // Pushes the face of T on the stack unless it is queued already.
  void flippush(badface *&stacktop, const triface *t) {
    if (facemarked(*t)) return;
    badface *rec = static_cast<badface *>(fliprecordpool->alloc());
    rec->tetface = *t;
    markface(*t);
    rec->next = stacktop;
    stacktop = rec;
  }
  // [a,b,c,d] and its fsym [b,a,c,e] become [e,d,a,b], [e,d,b,c], [e,d,c,a]
  // (returned in FLIPTETS[0..2]). HULLFLAG > 0: a corner may be infinite.
  void flip23(triface *fliptets, int hullflag, flipconstraints *fc);
  // [e,d,a,b], [e,d,b,c], [e,d,c,a] around [e,d] become [a,b,c,d] and
  // [b,a,c,e] (FLIPTETS[0], [1]); the record of FLIPTETS[2] is released.
  void flip32(triface *fliptets, int hullflag, flipconstraints *fc);
  // Flips queued faces until the stack is empty; returns flips plus hull
  // slivers removed. Faces left unflipped stay in unflippablefaces.
  long lawsonflip3d(flipconstraints *fc);
  // Lawson flips after inserting NEWPT by a split; OUTSIDE: it lay outside
  // the hull, which grows by hull flips. Returns the number of flips.
  long incrementalflip(point newpt, int outside, flipconstraints *fc);
  // The 2-2 flip of the edge shared by subfaces FACES[0] and FACES[1].
  void flip22(face *faces, int pushedges, int queuemask);
  // Pushes the subface edge E on the Lawson stack.
  void flipshpush(const face *e);
  // The 3-1 flip: FACES[0..2], each with origin p, in rotation order
  // around p, give way to the new subface FACES[3] on their destinations.
  // The old subfaces are left for the caller to delete.
  void flip31(face *faces, int pushedges);
  // Flips queued subface edges until each is locally Delaunay in its facet
  // (incircle3d); returns the number of flips.
  long lawsonflip();
  // Facet triangulations (slocate.cpp, sinsertvertex.cpp, sremovevertex.cpp,
  // sscoutsegment.cpp). Planar sides are orient3d signs against the lift
  // point L in infinitevertex: a subface (a, b, c) is counter-clockwise when
  // orient3d(a, b, c, L) < 0, p lies left of a-b when orient3d(a, b, L, p) > 0.
  // Every walk ends with code 2 and a message naming it after more steps
  // than a sound facet allows.
  //
  // Walks from WALKFACE to TARGET; returns a pointlocation (NOTLOCATED,
  // OUTSIDEHULL: WALKFACE at the boundary edge the point lies beyond,
  // ONTETFACE, ONTETEDGE: at its origin edge, ONEXISTINGVERTEX: at its
  // origin, ENCROACHESSEGMENT: stopped at the subsegment of its edge).
  // LIFTGIVEN 0 sets L from the start subface; CROSSSEGMENTS 0 stops at
  // subsegments; SNAP moves near-edge and near-vertex results by -T.
  int slocate(point target, face *walkface, int liftgiven, int crosssegments, int snap);
  // Bowyer-Watson insertion of NEWPOINT into the facet triangulation at
  // HOSTFACE, splitting HOSTSEGMENT (with every facet of its ring) when it
  // names one. GIVENLOCATION OUTSIDEHULL: locate from HOSTFACE (or
  // recentsubface) with the L in place. CAVITYMODE 0 keeps the first
  // cavity, 1 grows it by incircle3d (never across subsegments or subfaces
  // attached to tetrahedra), 3 takes the caller's marked surfacecavity
  // (GIVENSTAR). Returns the location used. Leaves the replaced subfaces
  // (marked, alive) in surfacecavity, one old subface per boundary edge in
  // surfacecavityboundary (its link names the new subface there), and the
  // two pieces of a split subsegment in surfacecavitysegments; the caller
  // releases the old subfaces and subsegment and empties the lists. A point
  // on an edge with a subsegment splits it even without HOSTSEGMENT, which
  // then receives the old subsegment when given.
  int sinsertvertex(point newpoint, face *hostface, face *hostsegment, int givenlocation,
                    int cavitymode, int snap);
  // Removes V from the facets around it: from the segment of HOSTSEGMENT
  // (whose origin is V; it becomes the joined subsegment, HOSTFACE the
  // subface linked to the old one), or without it from the facet of
  // HOSTFACE (origin V). DOFLIPS runs lawsonflip afterwards. The subfaces
  // made are listed in surfacecavityboundary for the caller. Returns 0.
  int sremovevertex(point v, face *hostface, face *hostsegment, int doflips);
  // Makes the edge from WALKFACE's origin (WALKFACE counter-clockwise from
  // L) to ENDPOINT by 2-2 flips. COMMONEDGE: present, WALKFACE at it
  // (MAKESEGMENT adds its subsegment); THROUGHVERTEX: a vertex on the
  // segment at WALKFACE's destination; THROUGHEDGE: a subsegment crossed,
  // or with STOPATSEGMENTS one met around the start point (WALKFACE at its
  // edge). REPORTERRORS prints the PLC errors, which are returned, never
  // fatal.
  enum interresult sscoutsegment(face *walkface, point endpoint, int makesegment,
                                 int reporterrors, int stopatsegments);
  // [p,d,a,b], [p,d,b,c], [p,d,c,a] around [p,d] and [a,b,c,p] become
  // [a,b,c,d] (FLIPTETS[0]); p is left PT_UNUSED. With subfaces at p, the
  // 3-1 flip of its facet goes with it.
  void flip41(triface *fliptets, int hullflag, flipconstraints *fc);
  // Edge removal by n-to-m flips (flipnm.cpp, checkflipeligibility.cpp,
  // removeedgebyflips.cpp, removefacebyflips.cpp). A star array around the
  // edge [a,b] holds at entry i the tetrahedron [a,b,c_i,c_i+1]; while 2-3
  // flips shrink it to m entries, entries m.. hold the history that undo
  // reads. Tetrahedra of a star under work carry a raised flip counter.
  // flipnm: 2 when the edge was removed (ABTETS[0], [1] are then the two
  // tetrahedra of the last 3-2 flip), else the size of the current star.
  // LEVEL is the nesting depth, ABEDGEPIVOT 0 at depth 0, else which link
  // edge of the parent star this is (1 [b,c], 2 [c,a]).
  int flipnm(triface *abtets, int n, int level, int abedgepivot, flipconstraints *fc);
  // With fc->undoflips reverts every flip the history of ABTETS records
  // (and, for RESULT 2, the last 3-2 flip); always releases the nested
  // star arrays. Returns 1.
  int flipnm_post(triface *abtets, int n, int result, int abedgepivot, flipconstraints *fc);
  // Nonzero to refuse a flip. FLIPTYPE 1: the 2-3 flip of the face
  // [pa,pb,pc] to the edge [pe,pd]; 2: the 3-2 flip of the edge [pe,pd] to
  // the face [pa,pb,pc].
  int checkflipeligibility(int fliptype, point pa, point pb, point pc, point pd, point pe,
                           int level, int edgepivot, flipconstraints *fc);
  // 2 when the edge of FLIPEDGE was flipped away; 0 for a segment or a star
  // over the limit; else the size of its star, FLIPEDGE then on its first
  // tetrahedron. Every tetrahedron it leaves has flip counter 0.
  int removeedgebyflips(triface *flipedge, flipconstraints *fc);
  // 1 when the face of FLIPFACE was flipped away, else 0.
  int removefacebyflips(triface *flipface, flipconstraints *fc);
  // Queue SH in POOL (badsubfacepool or badsegmentpool) / T in badtetpool,
  // each at most once (the queued mark).
  void enqueuesubface(refinequeue *pool, const face *sh);
  void enqueuetetrahedron(const triface *t);

  // ===========================================================================
  // geometry and local search (src/delaunay/)
  // ===========================================================================
  // Local searches from vertices. Each clears every mark it sets (keeps M7).
  // The walk from the origin of SEARCHTET towards ENDPT: leaves the handle
  // with the same origin on the tetrahedron where the segment leaves the
  // origin's star, and says through what (THROUGHVERTEX: the destination;
  // THROUGHEDGE: the edge destination-apex; THROUGHFACE: the face opposite
  // the origin, or the hull in a carved mesh).
  enum interresult finddirection(triface *searchtet, point endpt);
  // 1 and TEDGE = [e1,e2,#,#] when the edge exists (TEDGE may carry a
  // candidate on entry), else 0.
  int getedge(point e1, point e2, triface *tedge);
  // 1 when the tetrahedron exists: SEARCHTET = [pa,pb,pc,pd], or its fsym
  // [pb,pa,pc,pd]; else 0.
  int gettetrahedron(point pa, point pb, point pc, point pd, triface *searchtet);
  // The tetrahedra around SEARCHPT appended to TETLIST, each in a version
  // with SEARCHPT opposite; its link vertices (the infinite vertex for a
  // hull vertex) to VERTLIST and the subfaces met to SHLIST, when given.
  // Without FULLSTAR the walk does not cross subfaces. Returns the count.
  int getvertexstar(int fullstar, point searchpt, arraypool *tetlist, arraypool *vertlist,
                    arraypool *shlist);
  // Scans of the whole tetrahedron pool (for mesh reconstruction only).
  int search_face(point pa, point pb, point pc, triface &tetloop);
  int search_edge(point p0, point p1, triface &tetloop);
  // Linear solves, normals, spheres and intersections. Plain floating point;
  // a matrix system of order n (at most 4) sits at rows and columns N..N+n-1.
  bool lu_decmp(double lu[4][4], int n, int *rowperm, double *permparity, int N);
  void lu_solve(double lu[4][4], int n, int *rowperm, double *b, int N);
  void facenormal(point pa, point pb, point pc, double *n, int shortedges, double *meanlength);
  double orient3dfast(point pa, point pb, point pc, point pd);
  bool circumsphere(point pa, point pb, point pc, point pd, double *centre, double *radius);
  bool orthosphere(point pa, point pb, point pc, point pd, double aheight, double bheight,
                   double cheight, double dheight, double *centre, double *radius);
  double incircle3d(point pa, point pb, point pc, point pd);
  void tetcircumcenter(point pa, point pb, point pc, point pd, double *centre, double *radius);
  void planelineint(point pa, point pb, point pc, point q1, point q2, double *hit, double *t);
  int linelineint(point p1, point p2, point p3, point p4, double *foot1, double *foot2,
                  double *s, double *t);
  // Lifted-prism volume of the tetrahedron (pa, pb, pc, pd), lifted by
  // x^2 + y^2 + z^2; the volume measure that flips accumulate.
  double tetprismvol(point pa, point pb, point pc, point pd);
  // Triangle-segment intersection tests (tri_edge_2d.cpp, tri_edge_tail.cpp,
  // tri_edge_test.cpp, tri_tri_inter.cpp). Exact orient3d signs; a
  // coplanar pair is decided against LIFTPOINT (null: one is built off the
  // triangle's plane). CONTACTTYPES[2] get interresult values,
  // CONTACTPOSITIONS[4] per contact the triangle element (vertex 0..2, edge
  // by its first corner, 3 the interior) and the segment end (0 p, 1 q).
  // TESTLEVEL 0 only asks whether they meet (1) and writes nothing.
  // tri_edge_2d: 0 disjoint, 1 or 4 (one or two contacts).
  int tri_edge_2d(point pa, point pb, point pc, point p, point q, point liftpoint, int testlevel,
                  int *contacttypes, int *contactpositions);
  // SP, SQ: orient3d(pa, pb, pc, p) and (.., q). 0 disjoint, 1 or 2 (one
  // contact); both 0: the result of tri_edge_2d.
  int tri_edge_tail(point pa, point pb, point pc, point p, point q, point liftpoint, double sp,
                    double sq, int testlevel, int *contacttypes, int *contactpositions);
  int tri_edge_test(point pa, point pb, point pc, point p, point q, point liftpoint,
                    int testlevel, int *contacttypes, int *contactpositions);
  // NOINTERSECTION, INTERSECTING, COMMONVERTEX or COMMONEDGE (only shared);
  // tri_tri_inter also COMMONFACE for the same triangle.
  int tri_edge_inter_tail(point pa, point pb, point pc, point p, point q, double sp, double sq);
  int tri_tri_inter(point pa, point pb, point pc, point qa, point qb, point qc);
  // Both write the lift point L into the coordinates of infinitevertex.
  bool calculateabovepoint(arraypool *facetpoints, point *first, point *second, point *third);
  void calculateabovepoint4(point pa, point pb, point pc, point pd);

  // Projections, angles and tetrahedron shape measures.
  void projpt2face(point p, point f1, point f2, point f3, double *foot);
  void projpt2edge(point p, point e1, point e2, double *foot);
  double shortdistance(point p, point e1, point e2);
  double triarea(point pa, point pb, point pc);
  double interiorangle(point o, point p1, point p2, double *n);
  void tetallnormal(point pa, point pb, point pc, point pd, double N[4][3], double *volume);
  bool tetalldihedral(point pa, point pb, point pc, point pd, double *cosines,
                      double *mincosine, double *maxcosine);
  double tetaspectratio(point pa, point pb, point pc, point pd);

  // ===========================================================================
  // encroachment tests and vertex smoothing (src/delaunay/)
  // ===========================================================================
  // Plain floating point; with -m the sizes (first value at metricslot) of
  // the corners decide, a corner whose size is not positive having none.
  // 1 when POINT lies strictly inside the diametral ball of PA-PB (and, with
  // -m, nearer to the segment than the size interpolated there).
  int checkseg4encroach(point pa, point pb, point checkpt);
  // 1 when POINT encroaches the triangle PA, PB, PC: inside its equatorial
  // ball beyond the -T tolerance, or with -Dl inside the flatter lens ball
  // (and, with -m, nearer to the plane than the interpolated size). CENTRE
  // always gets the circumcentre; RADIUS the circumradius only on a result
  // of 1 made without a size comparison. A degenerate triangle ends the run
  // with code 2.
  int checkfac4encroach(point pa, point pb, point pc, point checkpt, double *centre,
                        double *radius);
  // Moves SMTPT inside its star, whose link faces LINKFACELIST lists with
  // SMTPT opposite (CCW set: SMTPT on the negative side of each face as
  // stored; clear: of each face with origin and destination exchanged),
  // raising the worst objective value of OPM over the star. Returns the
  // improving passes made, 0 when the point did not move. Shuffles the list
  // and draws on randomnation().
  int smoothpoint(point smtpt, arraypool *linkfacelist, int ccw, optparameters *opm);

  // ===========================================================================
  // boundary recovery (src/boundary/)
  // ===========================================================================
  // PLC error reports. Each prints what the input complex does wrong (points
  // by number, facets and segments by marker) whatever the verbosity and
  // ends the run with code 3, or with code 2 when the configuration given
  // cannot occur. A segment is named by the ends of its whole chain of
  // subsegments and, in parentheses, the marker of the facet it lies on.
  //
  // F1 and F2 share their origin and destination; ANGLE (radians) is the
  // dihedral angle between them, 0 when coplanar.
  [[noreturn]] void report_overlapping_facets(face *f1, face *f2, double angle);
  // The segment or facet edge E1-E2 under recovery (REPORTEDFACE: its
  // subsegment, or a subface with corners E1 and E2) meets what SEARCHHANDLE
  // names by DIR: THROUGHVERTEX its destination, THROUGHEDGE the subsegment
  // at its edge, THROUGHFACE the subface at its face. Returns 0 only when
  // that subsegment or subface is not there.
  int report_selfint_edge(point e1, point e2, face *reportedface, triface *searchhandle,
                          enum interresult dir);
  // The facet triangle P1, P2, P3 (subface MISSINGSUB) meets the subface or
  // subsegment at METTET, as the triangle-edge test found: TYPES[0] the
  // relation, POSITIONS[0] the triangle's element, POSITIONS[1] the edge's.
  [[noreturn]] void report_selfint_face(point p1, point p2, point p3, face *missingsub,
                                        triface *mettet, int kind, int *types, int *positions);

  // Surface meshing and self-intersection detection (meshsurface.cpp,
  // triangulate.cpp, scarveholes.cpp, unifysegments.cpp,
  // identifyinputedges.cpp, mergefacets.cpp, detectinterfaces.cpp). The
  // facets become subfaces and subsegments that no tetrahedron holds yet.
  //
  // Every input facet triangulated in its own plane, then (not with -d) the
  // shared sides unified, the input edges made segments and nearly flat
  // neighbours of one marker merged. Sets inputsegmentcount.
  void meshsurface();
  // One facet: FACETPOINTS its distinct vertices, FACETEDGES its sides as
  // point pairs, HOLECOUNT hole points at HOLEPOINTS. 1 when triangulated
  // (or fewer than two vertices), 0 when skipped after a warning.
  int triangulate(int facetmarker, arraypool *facetpoints, arraypool *facetedges, int holecount,
                  double *holepoints);
  // Deletes the subfaces of the facet at recentsubface that lie outside its
  // boundary segments or in one of its holes.
  void scarveholes(int holecount, double *holepoints);
  // One subsegment per shared side, the subfaces around it linked as a ring
  // in angular order; overlapping facets end the run with code 3.
  void unifysegments();
  // The input edges become subsegments with their markers (-2 without).
  // IDX2VERLIST maps point numbers to points.
  void identifyinputedges(point *idx2verlist);
  // Removes the marker -1 subsegments between nearly flat facets of one
  // marker, then flips the merged facets Delaunay.
  void mergefacets();
  // -d: every pair of intersecting subfaces printed; only the subfaces of
  // some pair are kept.
  void detectinterfaces();
  // The COUNT subfaces of LIST (new[], owned and released here) within the
  // box, divided by the midplane of AXIS (0 x, 1 y, 2 z) until a division
  // no longer separates them; each intersecting pair raises *PAIRCOUNT.
  void interecursive(shellface *list, int count, int axis, double xmin, double xmax, double ymin,
                     double ymax, double zmin, double zmax, int *paircount);

  // Segment and facet maps (makesegmentendpointsmap.cpp,
  // makefacetverticesmap.cpp). They need trackinsertradius: shelltag then
  // holds a subsegment's segment number and a subface's facet number. A
  // segment is a chain of subsegments linked at their ends; a facet is a
  // maximal set of subfaces connected across edges without a subsegment.
  // Segment k runs from endpointsbysegment[2k] to endpointsbysegment[2k + 1];
  // the vertices of facet k (no boundary Steiner points) are verticesbyfacet
  // [verticesbyfacetstart[k]] up to, not including, [verticesbyfacetstart[k + 1]].
  int64_t mapsegmentcount = 0;  // segments in endpointsbysegment
  int64_t mapfacetcount = 0;    // facets in verticesbyfacetstart
  void makesegmentendpointsmap();
  void makefacetverticesmap();
  // Adjacency of whole segments and facets, read from the maps. Each clears
  // the point marks (bit value 1) it sets.
  bool segsegadjacent(face *seg1, face *seg2);     // different, sharing an end
  bool segfacetadjacent(face *seg, face *sub);     // exactly one end on the facet
  bool facetfacetadjacent(face *sub1, face *sub2);  // different, sharing a vertex
  // Insertion radius of a new Steiner point on a segment or a facet: R, its
  // distance to PARENT, its nearest vertex at insertion, enlarged when PARENT
  // is a boundary Steiner point of an adjacent segment or facet. NEWPOINT's
  // pointtoshellface, and a boundary Steiner PARENT's, name their hosts.
  void save_segmentpoint_insradius(point newpoint, point parent, double r);
  void save_facetpoint_insradius(point newpoint, point parent, double r);

  // Constrained Delaunay tetrahedralization (constraineddelaunay.cpp,
  // delaunizesegments.cpp, scoutsegment.cpp, getsteinerptonsegment.cpp,
  // constrainedfacets.cpp, scoutsubface.cpp, formregion.cpp,
  // scoutcrossedge.cpp, formcavity.cpp, delaunizecavity.cpp, fillcavity.cpp,
  // carvecavity.cpp, restorecavity.cpp, refineregion.cpp,
  // insertpoint_cdt.cpp; shared helpers in boundary/cdtint.h). Segments are
  // recovered first, by Steiner points on them; then every facet region is
  // recovered by flips in the facet, by retriangulating the cavities above
  // and below it, or by a Steiner point on it. A crossing edge runs from
  // below a region to above it, above being where orient3d with a region
  // subface's corners is negative.
  enum crossedgeresult { NOCROSSEDGE = -1, REGIONFLIPPED = 0, CROSSEDGEFOUND = 1 };
  void constraineddelaunay(long &segmenttime);
  void delaunizesegments();
  // COMMONEDGE with SEARCHHANDLE = [startvertex, endvertex] when the edge
  // exists and is free; THROUGHEDGE or THROUGHFACE when it is missing, with
  // the reference vertex of its split when REFERENCEVERTEX is given.
  enum interresult scoutsegment(point startvertex, point endvertex, face *reportedface,
                                triface *searchhandle, point *referencevertex, arraypool *list);
  int getsteinerptonsegment(face *segment, point referencevertex, point steinerpoint);
  void constrainedfacets();
  // Facet insertion by flips (flipinsertfacet.cpp), the -L road of facet
  // recovery. Every vertex above the region's plane is lifted by its
  // distance from the plane; faces that cross the plane are flipped in the
  // order of a priority from the lifted points, faces off the plane when
  // they are not locally Delaunay. Points of UPPERVERTICES carry the flag
  // byte mark 4 and those of LOWERVERTICES the mark 8 (region vertices,
  // which carry 2, neither) while it runs. The infected and tested bits of
  // REGIONTETS and both marks are cleared on return, the lists untouched,
  // fliprecordpool as before. Returns the number of flips made: with none
  // the mesh is unchanged and the caller retriangulates the cavity instead.
  long flipinsertfacet(arraypool *regiontets, arraypool *uppervertices,
                       arraypool *lowervertices, arraypool *regionvertices);
  // Adds one record for TESTFACE to the queue at QUEUE when its face is to
  // be flipped: sorted by priority for a face crossing the plane of PA, PB,
  // PC, at the head with priority 0 for another face that is not locally
  // Delaunay. Otherwise the queue is left as it was.
  void flipcertify(triface *testface, badface **queue, point pa, point pb, point pc);
  int scoutsubface(face *wantedsubface, triface *searchhandle, int plcerrorflag);
  void formregion(face *seedsubface, arraypool *regionsubfaces, arraypool *regionboundaryedges,
                  arraypool *regionvertices);
  int scoutcrossedge(triface &crossingedge, arraypool *regionboundaryedges,
                     arraypool *regionsubfaces);
  bool formcavity(triface *crossingedge, arraypool *regionsubfaces, arraypool *regiontets,
                  arraypool *upperboundaryfaces, arraypool *lowerboundaryfaces,
                  arraypool *uppervertices, arraypool *lowervertices);
  void delaunizecavity(arraypool *cavityvertexlist, arraypool *cavityfacelist,
                       arraypool *cavitytempsubfaces, arraypool *filltets, arraypool *regiontets,
                       arraypool *unmatchedfaces);
  bool fillcavity(arraypool *uppertempsubfaces, arraypool *lowertempsubfaces,
                  arraypool *regionfaces, arraypool *regionsubfaces, arraypool *upperfilltets,
                  arraypool *lowerfilltets, triface *foundcrossingedge);
  void carvecavity(arraypool *regiontets, arraypool *upperfilltets, arraypool *lowerfilltets);
  void restorecavity(arraypool *regiontets, arraypool *upperfilltets, arraypool *lowerfilltets,
                     arraypool *regionboundaryedges);
  void refineregion(face &hostsubface, arraypool *cavityvertexlist, arraypool *cavityfacelist,
                    arraypool *cavitytempsubfaces, arraypool *filltets, arraypool *regiontets,
                    arraypool *unmatchedfaces);
  int insertpoint_cdt(point newpoint, triface *searchhandle, face *hostsubface,
                      face *hostsegment, insertvertexflags *insertflags,
                      arraypool *cavityvertexlist, arraypool *cavityfacelist,
                      arraypool *cavitytempsubfaces, arraypool *filltets, arraypool *regiontets,
                      arraypool *unmatchedfaces);

  // Region attributes and volume bounds (regionattributes.cpp): three steps
  // of the exterior removal, each only with -A. The seeds are one handle per
  // input region (a null tetrahedron: no seed), made by _locate, released by
  // _spread. _spread leaves every tetrahedron with a region attribute in its
  // last attribute slot and no tetrahedron infected; WORKLIST is a triface
  // list that it empties and leaves empty.
  triface *regionseeds = nullptr;  // new[]
  void regionattributes_locate();
  void regionattributes_dropexterior();
  void regionattributes_spread(arraypool *worklist);

  // Exterior removal (carveholes.cpp) and vertex removal by flips
  // (removevertexbyflips.cpp). carveholes deletes (with -c marks with -1)
  // the tetrahedra outside the domain and in its holes, closes the domain
  // with new hull tetrahedra, spreads the region attributes and flips away
  // hull slivers. regionattributes_check ends the run with an input error
  // when a region's attribute or volume bound cannot be stored.
  void carveholes();
  void regionattributes_check();
  // Takes P (a volume vertex, or a volume, facet or segment Steiner point)
  // out of the mesh by flips: 1 when removed (a segment point may instead
  // leave its segment for the volume), 0 when refused, the mesh valid.
  int removevertexbyflips(point p);
  // Flips away what it can of the edges from P to the points of ENDPOINTS,
  // which keeps those left; returns their number.
  int reduceedgesatvertex(point p, arraypool *endpoints);

  // Boundary recovery keeping the surface triangulation (recoverboundary.cpp,
  // recoveredgebyflips.cpp, recoverfacebyflips.cpp). Segments, then
  // subfaces, are made present by flips at a rising link level, then by
  // Steiner points in the volume, and only then on segments and facets; the
  // boundary Steiner points are removed again where vertex removal can.
  // SEGMENTTIME gets the clock reading at the end of the segment phase.
  void recoverboundary(long &segmenttime);
  // Recovers the segments of pendingsegments; MISSINGLIST (or null) gets
  // those left missing. SEARCHALL goes to the last edge recovery; STEINERMODE
  // 0 flips only, 1 also volume points, 2 also points on the segment.
  // Returns 0.
  int recoversegments(arraypool *missinglist, int searchall, int steinermode);
  // Recovers the subfaces of pendingsubfaces; STEINERMODE 0 flips only, 1
  // also points on subface edges and in subfaces. Returns 0.
  int recoversubfaces(arraypool *missinglist, int steinermode);
  // 1 when the edge STARTVERTEX-ENDVERTEX exists, made by flips:
  // SEARCHHANDLE = [startvertex, endvertex]; else 0. REPORTEDFACE (or null)
  // is the segment or subface under recovery: with it an input vertex,
  // segment or subface on the edge is reported (code 3), without it the
  // result is 0. SEARCHALL walks on past crossings it cannot remove.
  int recoveredgebyflips(point startvertex, point endvertex, face *reportedface,
                         triface *searchhandle, int searchall);
  // 1 when the face PA, PB, PC (three mesh edges) exists, made by flips:
  // SEARCHHANDLE = [pa, pb, pc]; also 1, with WANTEDSUBFACE's shell set to
  // null, when a volume Steiner point inside it became a vertex of its facet
  // (its pieces wait on pendingsubfaces); else 0.
  int recoverfacebyflips(point pa, point pb, point pc, face *wantedsubface,
                         triface *searchhandle);

  // Steiner points for boundary recovery with the surface kept
  // (addsteiner4recoversegment.cpp). addsteiner4recoversegment: one point
  // for the missing SEGMENT (the handle may come back reversed): inside the
  // polyhedron around an edge it crosses, the segment going back on
  // pendingsegments; with ALLOWSEGMENTSPLIT also at its closest approach
  // to a blocking segment or at its midpoint, by segmentsteinermode.
  // Returns 1 when a point was inserted (always with ALLOWSEGMENTSPLIT).
  int addsteiner4recoversegment(face *segment, int allowsegmentsplit);
  // A PT_VOLSTEINER point inside the union of the N tetrahedra EDGESTAR
  // around the edge of EDGESTAR[0], seeing all its faces, inserted as the
  // given star with QUEUEFLAGS as the queue mask; 1 when inserted.
  int add_steinerpt_in_schoenhardtpoly(triface *edgestar, int n, int queueflags);
  // A point at the closest approach of SEGMENT to the segments that block
  // its flips at link level SEARCHLEVEL: on SEGMENT (segmentsteinermode 1,
  // listed in pendingsteinerpoints) or halfway to the other segment (the
  // segment back on pendingsegments); 1 when inserted. linklevel is kept.
  int add_steinerpt_in_segment(face *segment, int searchlevel);

  // Steiner point suppression (suppresssteinerpoints.cpp). With -Y the
  // boundary Steiner points of pendingsteinerpoints leave the surface: each
  // is removed from its facets, and on every side of them with volume a new
  // volume Steiner point takes its place in the tetrahedra; then volume
  // Steiner points are removed by flips (second -Y digit above 0) and the
  // rest smoothed (above 1). Empties pendingsteinerpoints; returns 1. Ends
  // the run with code 2 when smoothing leaves a tetrahedron inverted.
  int suppresssteinerpoints();
  // 1 when P (a segment or facet Steiner point) was taken off the boundary
  // and is now unused; 0 when it was left as it was, the mesh untouched.
  int suppressbdrysteinerpoint(point p);

  // ===========================================================================
  // reconstruction, refinement, optimisation (src/quality/)
  // ===========================================================================
  // Rebuilds the mesh from the input's tetrahedra, faces and edges
  // (reconstructmesh.cpp); nothing is inserted or flipped.
  void reconstructmesh();
  // Every point gets the size of the background mesh at its position and
  // its background tetrahedron (interpolatemeshsize.cpp).
  void interpolatemeshsize();
  // Mesh coarsening (meshcoarsening.cpp): collectremovepoints appends to
  // LIST, once each, the vertices to take out (closer to a star neighbour
  // than their size with -m, input points marked -1, with the -R digit a
  // seeded random fraction of the inner vertices and boundary Steiner
  // points); meshcoarsening removes them by flips at rising link levels.
  void collectremovepoints(arraypool *list);
  void meshcoarsening();
  // Delaunay recovery and mesh optimisation (recoverdelaunay.cpp,
  // optimizemesh.cpp, improvequalitybyflips.cpp,
  // improvequalitybysmoothing.cpp, removeslivers.cpp, splitsliver.cpp).
  // recoverdelaunay: Lawson flipping of every face, then n-to-m removal of
  // the edges it left, at link levels up to delaunayrecoverylevel; leaves
  // the objective (the lifted-prism volume) in prismvolumesum and
  // unflippablefaces empty.
  void recoverdelaunay();
  // optimizemesh: flips, then smoothing and sliver splitting as the scheme
  // allows, on the tetrahedra whose largest dihedral angle exceeds the -o
  // bound; prints its report. The sub-stages read the bad tetrahedra from
  // unflippablefaces, leave there those still bad (in a new list object)
  // and return their count of repairs, smoothed points or split slivers.
  void optimizemesh();
  long improvequalitybyflips();
  long improvequalitybysmoothing(optparameters *opm);
  long removeslivers(int queuemask);
  // 1 when the edge opposite the edge of SLIVEDGE was split by a new
  // Steiner point at which every new tetrahedron has a largest dihedral
  // angle smaller than the one of cosine COSINE; else 0, nothing changed.
  int splitsliver(triface slivedge, double cosine, int queuemask);
  // Inserts the points of ADDIO inside the bounding box, then the COUNT
  // prepared POINTS with REJECTFLAG as the insertion's reject mask
  // (insertconstrainedpoints.cpp). Rejected points stay unused.
  void insertconstrainedpoints(orvaneio *addio);
  void insertconstrainedpoints(point *points, int count, int rejectflag);

  // Delaunay refinement (delaunayrefinement.cpp, repairencsegs.cpp,
  // checkseg4split.cpp, checkfac4split.cpp, checktet4split.cpp,
  // splitsegment.cpp, splitsubface.cpp, splittetrahedron.cpp). The queues
  // badsegmentpool, badsubfacepool and badtetpool hold face or triface
  // handles walked in slot order; an entry of version -1 is removed. Queued
  // marks: shellface flag 4, tetrahedron bit 12; split failed: flag 8.
  // Steiner counters that reconstruction set for the input's own interior
  // vertices; the -S budget counts only the points a run adds.
  int64_t reconstructedsteiners = 0;
  void delaunayrefinement();
  // Drain one queue; CHECKFLAGS goes to every split (1 segments, 2
  // subfaces, 4 tetrahedra are queued again by the insertions).
  void repairencsegs(int checkflags);
  void repairencfacs(int checkflags);
  void repairbadtets(int checkflags);
  // 1 when the element must be split. SIZEFLAG: a length, area, volume or
  // size bound decided. ENCROACHER: the vertex that encroaches, or null.
  int checkseg4split(face *seg, point &encroacher, int &sizeflag);
  int checkfac4split(face *sub, point &encroacher, int &sizeflag, double *circumcenter);
  int checktet4split(triface *tet, int &sizeflag, double *circumcenter);
  // 1 when a point was inserted (for a subface or tetrahedron possibly on
  // the lower-dimensional boundary it encroached). The unnamed arguments are
  // not read.
  int splitsegment(face *seg, point encroacher, double, point, point, int sizeflag, int checkflags);
  int splitsubface(face *sub, point encroacher, point, int sizeflag, double *circumcenter,
                   int checkflags);
  int splittetrahedron(triface *tet, int sizeflag, double *circumcenter, int checkflags);
  std::vector<face> refinering;  // splitsegment: the subfaces around the segment

  // ===========================================================================
  // checks and statistics (src/quality/)
  // ===========================================================================
  // Consistency checks: each prints its findings whatever the verbosity and
  // returns the number of problems; none changes the mesh.
  int checkmesh(int topoflag);     // topoflag nonzero: no orientation test
  int checkshells();               // keeps subfacepool's traversal state
  int checksegments();
  int checkdelaunay(int perturb);  // perturb nonzero: ties by perturbation
  int checkregular(int testkind);  // bit 1: perturbed; bit 2: lifted test
  int checkconforming(int passmask);  // bit 1: subsegments; bit 2: subfaces

  // Closing reports.
  void statistics();
  void memorystatistics();
  void qualitystatistics();
  static void printfcomma(unsigned long n);

  // ---- debug checks of the handles (src/mesh/orvanemesh.h, the flips) ------
  // For assert() only: the cheap checks the navigation primitives make in
  // debug builds. A version is in range; a live handle names a record that
  // is not dead (M4; a tetrahedron's corner 0, a shellface's slot 3).
  static bool validver(const triface &t) { return static_cast<unsigned>(t.ver) < 12; }
  static bool livehandle(const triface &t) { return t.tet != nullptr && validver(t) && t.tet[4] != nullptr; }
  static bool liveshell(const face &s) {
    return s.shell != nullptr && static_cast<unsigned>(s.shellver) < 6 && s.shell[3] != nullptr;
  }

  // ===========================================================================
  // mesh writers (src/mesh/)
  // ===========================================================================
  // Points made from the input that are still in the mesh. They are the
  // first ones in pool order and, once jettisonnodes has renumbered the
  // points, carry the numbers firstnumber .. firstnumber + count - 1.
  int64_t inputpointsleft = 0;
  // Markers of those points in their pool order: a copy owned by the mesh
  // once jettisonnodes has compacted it, else null (then the input's list,
  // untouched, is in pool order already).
  int *keptpointmarkers = nullptr;
  // True when P was made from an input point.
  bool isinputpoint(point p) const;
  // The marker list paired with the first inputpointsleft points, or null.
  const int *inputpointmarkers() const;

  int64_t highordernodecount = 0;  // points made by highorder

  void jettisonnodes();
  void highorder();
  void indexelements();
  void numberedges();
  // Row of six second-order nodes of a tetrahedron (after highorder), or null.
  point *midedgerow(tetrahedron tet) const;

  // Without an output container they write files named by outfilename.
  void outnodes(orvaneio *out);
  void outelements(orvaneio *out);
  void outmetrics(orvaneio *out);
  void outfaces(orvaneio *out);
  void outhullfaces(orvaneio *out);
  void outsubfaces(orvaneio *out);
  void outedges(orvaneio *out);
  void outsubsegments(orvaneio *out);
  void outneighbors(orvaneio *out);
  // The Voronoi diagram (with -w the power diagram) of the finished mesh:
  // .v.node, .v.edge, .v.face and .v.cell. Renumbers tetindex to the Voronoi
  // vertex numbers and points every vertex's pointtotet at a non-hull
  // tetrahedron; leaves every mark as it found it.
  void outvoronoi(orvaneio *out);
  // Files for other programs, written only without an output container,
  // named by FILEBASENAME (or outfilename, or "unnamed") plus the suffix. A
  // file that cannot be created is reported and the run goes on.
  void outsmesh(const char *filebasename);       // .smesh, the boundary subfaces
  void outmesh2medit(const char *filebasename);  // .mesh
  void outmesh2vtk(const char *filebasename);    // .vtk

 private:
  void *newlinkarray(memorypool *pool, int slots) {
    void **arr = static_cast<void **>(pool->alloc());
    for (int i = 0; i < slots; i++) arr[i] = nullptr;
    return arr;
  }
  void resetmembers();
};
