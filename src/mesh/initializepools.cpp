// initializepools.cpp: orvanemesh::initializepools(), which fixes the record
// layout from the switches and the input, and creates the pools, the work
// lists and the infinite vertex. Runs once on a fresh or released mesh.

#include <cstdio>
#include <cstdlib>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// Objects per work-list block, as powers of two.
enum { LISTLOG1024 = 10, LISTLOG256 = 8, LISTLOG16 = 4 };
// Every record is a run of 8-byte words.
static const int wordsize = 8;

// Sizes are settled before any record exists: each slot index is the sum of the fields before it,
// so the order of these steps matters. behavior and input must be set already, and backgroundmesh
// and extrainput too if they are to count.
void orvanemesh::initializepools() {
  orvanebehavior *b = behavior;
  if (b->verbose > 0) {
    std::printf("  Initializing memorypools.\n");
    std::printf("  tetrahedron per block: %d.\n", b->tetsperblock);
  }
  inittables();

  // Point layout.
  pointattribcount = input->numberofpointattributes;
  // The widest of the inputs decides, so that a point record has room for the attributes of any of
  // them: 1, 3 and 2 give 3.
  if (backgroundmesh != nullptr && backgroundmesh->input->numberofpointattributes > pointattribcount)
    pointattribcount = backgroundmesh->input->numberofpointattributes;
  if (extrainput != nullptr && extrainput->numberofpointattributes > pointattribcount)
    pointattribcount = extrainput->numberofpointattributes;
  // Without this slot, a weight would overlap the field that follows the coordinates.
  if (pointattribcount == 0 && (b->weighted || b->insertfacetsbyflips)) pointattribcount = 1;  // the weight

  shellhasbound = (input->facetconstraintlist != nullptr || input->segmentconstraintlist != nullptr) ? 1 : 0;
  trackinsertradius = ((b->plc || b->refine) && (!b->preservesurface || shellhasbound)) ? 1 : 0;

  // Two attributes take slots 3 and 4, so the parameters start at 5 and the metric at 7; without
  // parameters the metric starts at 5.
  if (b->pointparammode) {
    paramslot = 3 + pointattribcount;
    metricslot = paramslot + 2;
  } else {
    metricslot = 3 + pointattribcount;
  }
  if (b->metric) {
    orvaneio *sizes = backgroundmesh != nullptr ? backgroundmesh->input : input;
    metricsize = sizes->numberofpointmtrs > 1 ? sizes->numberofpointmtrs : 1;
  } else {
    metricsize = b->quality ? 1 : 0;
  }
  if (trackinsertradius) metricsize++;
  // The extra slot is the last of the metric block. Use this index only when trackinsertradius is
  // set, since otherwise the same sum names a slot with another use.
  insradiusslot = metricslot + metricsize - 1;
  pointsimplexindex = metricslot + metricsize;

  int linkslots = 2;  // tetrahedron, related point
  if (b->plc || b->refine || b->voronoiout) linkslots = 3;  // and a shellface
  // The link positions are fixed, so this count of four keeps the shellface slot even when none of
  // the three switches above is set.
  if (b->metric && backgroundmesh != nullptr) linkslots = 4;  // and a background tetrahedron
  // Counted in ints, two to a word: with pointsimplexindex 3 and two links this is 10.
  pointnumberindex = 2 * (pointsimplexindex + linkslots);

  int pointbytes = (pointnumberindex + 2 + (b->pointparammode ? 1 : 0)) * wordsize;
  pointpool = new memorypool(pointbytes, b->pointsperblock, wordsize, 8);
  if (b->verbose > 0) std::printf("  Size of a point: %d bytes.\n", pointbytes);

  // The infinite vertex: a point record outside the pool, all zero, number -1.
  infinitevertex = static_cast<point>(std::calloc(1, static_cast<size_t>(pointbytes)));
  if (infinitevertex == nullptr) terminateorvane(this, ORVANE_OUTOFMEMORY);
  // The record bypasses makepoint() because points are numbered from the pool's live count and
  // pool walks would return it. A number of -1 lies below either first number, so isinputpoint()
  // rejects it.
  setpointindex(infinitevertex, -1);
  setpointtypeflags(infinitevertex, 0);

  // Tetrahedron layout.
  tetflagindex = 22;
  // Words 0 to 11 are fixed, the last two holding ints such as the element number (20), the
  // second-order row (21) and the flags (22). Attributes can therefore start at word 12.
  tetattribindex = 12;
  tetattribcount = input->numberoftetrahedronattributes + (b->regionattrib ? 1 : 0);
  // Two input attributes and a region attribute put the limit at word 15. That word exists only
  // with variablevolume.
  tetvolumelimitindex = 12 + tetattribcount;
  int tetbytes = (12 + tetattribcount + (b->variablevolume ? 1 : 0)) * wordsize;
  tetpool = new memorypool(tetbytes, b->tetsperblock, wordsize, 16);
  if (b->verbose > 0) std::printf("  Size of a tetrahedron: %d (%d) bytes.\n", tetbytes, tetpool->itemsize);

  if (b->plc || b->refine) {
    shellboundslot = 11;
    // A bound fills word 11, which is ints 22 and 23, so the marks then move on to int 24.
    subfacemarkindex = shellhasbound ? 24 : 22;
    int shellbytes = (subfacemarkindex + 2 + trackinsertradius) * wordsize;
    subfacepool = new memorypool(shellbytes, b->shellfacesperblock, wordsize, 8);
    if (b->verbose > 0) std::printf("  Size of a shellface: %d (%d) bytes.\n", shellbytes, subfacepool->itemsize);
    // Subsegments share the subface layout, which lets makeshellface() fill records of either
    // pool.
    subsegmentpool = new memorypool(shellbytes, b->shellfacesperblock, wordsize, 8);
    tetsegmentpool = new memorypool(6 * wordsize, b->shellfacesperblock, wordsize, 8);
    tetsubfacepool = new memorypool(4 * wordsize, b->shellfacesperblock, wordsize, 8);

    pendingsegments = new arraypool(sizeof(face), LISTLOG1024);
    pendingsubfaces = new arraypool(sizeof(face), LISTLOG1024);
    pendingsteinerpoints = new arraypool(sizeof(point), LISTLOG256);
    surfacecavity = new arraypool(sizeof(face), LISTLOG256);
    surfacecavityboundary = new arraypool(sizeof(face), LISTLOG256);
    surfacecavitysegments = new arraypool(sizeof(face), LISTLOG16);
    cavitysubfaces = new arraypool(sizeof(face), LISTLOG256);
    cavitysegments = new arraypool(sizeof(face), LISTLOG256);
    lostsubfaces = new arraypool(sizeof(face), LISTLOG256);
    lostsegments = new arraypool(sizeof(face), LISTLOG256);
  }

  fliprecordpool = new memorypool(sizeof(badface), 1024, wordsize, 8);
  unflippablefaces = new arraypool(sizeof(badface), LISTLOG1024);
  cavitytets = new arraypool(sizeof(triface), LISTLOG1024);
  cavityboundary = new arraypool(sizeof(triface), LISTLOG1024);
  cavityoldtets = new arraypool(sizeof(triface), LISTLOG1024);
  cavityvertices = new arraypool(sizeof(point), LISTLOG1024);

  // Input points stand first in the pool, so this count separates them from Steiner points;
  // jettisonnodes() lowers it as it removes some.
  inputpointsleft = input->numberofpoints;
}
