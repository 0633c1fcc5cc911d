// orvaneio.h: class orvaneio, the input/output container. Plain arrays with
// their counts through which every input reaches the mesh and through which a
// library caller may receive the finished mesh; plus the readers and writers
// of every file format, each defined in its own file under src/io/.
//
// Ownership (C1-C4):
//   C1 The container owns every list it points to. Lists are allocated with
//      new[] (use newlist() below) by whoever fills them and released with
//      delete[] by deinitialize(); a null pointer means the list is absent.
//   C2 Counts match their lists: deinitialize() walks the nested lists
//      (facets, Voronoi facets and cells) by their counts.
//   C3 deinitialize() nulls every pointer and zeroes every count it
//      releases, so releasing twice is harmless; the destructor releases too.
//      A container is never copied (one owner per list).
//   C4 Item numbers stored in the lists count from firstnumber.
//
// Text readers scan lines with readline()/readnumberline(), which read a
// physical line whole into the container's own line buffer, however long,
// and return a pointer into it that stays valid until the next line read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <new>

class orvaneio {
 public:
  // Surface parameters of one input point (node files that declare them; -s).
  struct pointparam {
    double uv[2];  // the surface parameters u and v
    int tag;       // geometry tag
    int type;      // 0 corner, 1 on a segment, 2 on a facet, 3 in the volume
  };

  // One polygon of a facet: 1 vertex, a segment of 2, or a closed chain of 3+.
  struct polygon {
    int *vertexlist;       // numberofvertices point numbers
    int numberofvertices;
  };

  // One input facet: coplanar polygons and the hole points of their plane.
  struct facet {
    polygon *polygonlist;    // numberofpolygons records
    int numberofpolygons;
    double *facetholelist;   // 3 reals per hole point
    int numberoffacetholes;
  };

  // One edge of the Voronoi diagram.
  struct voronoiedge {
    int vertex1;             // first Voronoi vertex
    int vertex2;             // second Voronoi vertex, -1 for a ray
    double raydirection[3];  // direction of a ray
  };

  // One facet of the Voronoi diagram.
  struct voronoifacet {
    int cell1;            // first cell it bounds (an input point)
    int cell2;            // second cell
    int *edgeindexlist;   // edge count, then the Voronoi edge numbers
  };

  // Optional tetrahedron test of a library caller: the four corners, a null
  // fifth point and 0.0; true asks the refinement to split the tetrahedron.
  typedef bool (*tetsplittestfunc)(double *pa, double *pb, double *pc, double *pd,
                                   double *pe, double value);

  int firstnumber;    // number of the first item of every file and list (0 or 1)
  int meshdimension;  // 2 or 3
  int useindex;       // 1: node file point lines begin with their number

  double *pointlist;            // 3 reals per point: x, y, z
  double *pointattributelist;   // numberofpointattributes per point
  double *pointmtrlist;         // numberofpointmtrs per point
  int *pointmarkerlist;         // 1 per point
  int *point2tetlist;           // 1 tetrahedron number per point
  pointparam *pointparamlist;   // 1 per point
  int numberofpoints;
  int numberofpointattributes;
  int numberofpointmtrs;        // 0, 1, 3 or 6

  int *tetrahedronlist;               // numberofcorners per tetrahedron
  double *tetrahedronattributelist;   // numberoftetrahedronattributes per tet
  double *tetrahedronvolumelist;      // 1 volume bound per tet, -1: none
  int *neighborlist;                  // 4 per tet, -1: hull
  int *tet2facelist;                  // 4 face numbers per tet
  int *tet2edgelist;                  // 6 edge numbers per tet
  int numberoftetrahedra;
  int numberofcorners;                // 4, or 10 for second order
  int numberoftetrahedronattributes;

  facet *facetlist;         // numberoffacets records
  int *facetmarkerlist;     // 1 per facet
  int numberoffacets;

  double *holelist;         // 3 reals per volume hole point
  int numberofholes;

  double *regionlist;       // 5 reals per region: x, y, z, attribute, volume bound
  int numberofregions;

  double *facetconstraintlist;    // 2 reals: facet marker, maximum area
  int numberoffacetconstraints;

  double *segmentconstraintlist;  // 3 reals: endpoint, endpoint, maximum length
  int numberofsegmentconstraints;

  int *trianglefacelist;        // 3 point numbers per face
  int *trianglefacemarkerlist;  // 1 per face
  int *facemidpointlist;        // 3 second-order nodes per face
  int *face2tetlist;            // 2 tetrahedron numbers per face
  int *face2edgelist;           // 3 edge numbers per face
  int numberoftrianglefaces;

  int *edgelist;           // 2 point numbers per edge
  int *edgemarkerlist;     // 1 per edge
  int *edgemidpointlist;   // 1 second-order node per edge
  int *edge2tetlist;       // 1 tetrahedron number per edge
  int numberofedges;

  double *voronoipointlist;        // 3 reals per Voronoi vertex
  voronoiedge *voronoiedgelist;    // numberofvoronoiedges records
  voronoifacet *voronoifacetlist;  // numberofvoronoifacets records
  int **voronoicelllist;           // per cell: facet count, then facet numbers
  int numberofvoronoipoints;
  int numberofvoronoiedges;
  int numberofvoronoifacets;
  int numberofvoronoicells;

  tetsplittestfunc tetsplittest;  // null unless a library caller sets it

  orvaneio() : linebuffer(nullptr), linebuffersize(0) { initialize(); }
  ~orvaneio() { deinitialize(); }
  orvaneio(const orvaneio &) = delete;
  orvaneio &operator=(const orvaneio &) = delete;

  // Every field to its default; allocates nothing (the line buffer is kept).
  // Defined in orvaneio.cpp.
  void initialize();
  // Releases every list, deep (keeps C3). Defined in orvaneio.cpp.
  void deinitialize();

  // Allocates a list of count * stride zeroed items with new[], the sizes computed
  // in size_t with overflow checks. Out of memory, or a size that does not
  // fit, prints "Error:  Out of memory." and ends the run with code 1.
  // Callers reject negative counts first.
  template <typename T>
  static T *newlist(long long count, long long stride = 1);
  // Prints the out-of-memory message and ends the run with code 1.
  [[noreturn]] static void outofmemory();

  // Line scanning (readline.cpp). The returned pointers point into the
  // container's line buffer and stay valid until the next line read.
  // readline: first non-blank character of the next non-empty line, null at
  // end of file; LINECOUNT (may be null) counts every physical line read.
  char *readline(FILE *infile, int *linecount);
  // First number-start character of the next line that holds a number before
  // any '#'; null at end of file. INFILENAME is not used.
  char *readnumberline(FILE *infile, const char *infilename);
  // Start of the next number on the line, or its terminator; cuts a '#'.
  static char *findnextnumber(char *string);
  // Start of the next field of a line of words (PLY keywords).
  static char *findnextfield(char *string);

  // Native readers. Each takes a base name without suffix.
  bool load_node(const char *filebasename);                 // load_node.cpp
  bool load_node_call(FILE *infile, int markers, int uvflag,
                      const char *infilename);              // load_node.cpp
  bool load_poly(const char *filebasename);                 // load_poly.cpp
  bool load_tet(const char *filebasename);                  // load_tet.cpp
  bool load_face(const char *filebasename);                 // load_face.cpp
  bool load_edge(const char *filebasename);                 // load_edge.cpp
  bool load_vol(const char *filebasename);                  // load_vol.cpp
  bool load_var(const char *filebasename);                  // load_var.cpp
  bool load_mtr(const char *filebasename);                  // load_mtr.cpp

  // Foreign-format readers. Each takes a file name (its extension is added
  // to a private copy when missing).
  bool load_off(const char *filename);              // load_off.cpp
  bool load_ply(const char *filename);              // load_ply.cpp
  bool load_stl(const char *filename);              // load_stl.cpp
  bool load_medit(const char *filename, int mode);  // load_medit.cpp; 0 PLC, 1 volume mesh
  bool load_vtk(const char *filename);              // load_vtk.cpp

  // Readers chosen by input kind (a filekind value).
  bool load_plc(const char *filebasename, int kind);
  bool load_tetmesh(const char *filebasename, int kind);

  // Container writers: write what the container holds to the base name
  // plus a suffix. A file that cannot be created is reported and skipped.
  void save_nodes(const char *filebasename);        // save_nodes.cpp (.node, .mtr)
  void save_elements(const char *filebasename);     // save_elements.cpp
  void save_faces(const char *filebasename);        // save_faces.cpp
  void save_edges(const char *filebasename);        // save_edges.cpp
  void save_neighbors(const char *filebasename);    // save_neighbors.cpp
  void save_poly(const char *filebasename);         // save_poly.cpp
  void save_faces2smesh(const char *filebasename);  // save_faces2smesh.cpp

 private:
  // Reads one physical line whole into linebuffer; false at end of file.
  bool readphysicalline(FILE *infile);

  char *linebuffer;        // line buffer of the text readers, grown as needed
  size_t linebuffersize;   // bytes allocated for linebuffer
};

template <typename T>
T *orvaneio::newlist(long long count, long long stride) {
  if (count < 0 || stride < 0) outofmemory();
  size_t n = (size_t)count, s = (size_t)stride;
  if (s != 0 && n > ((size_t)-1 / sizeof(T)) / s) outofmemory();
  T *list = new (std::nothrow) T[n * s]();
  if (list == nullptr) outofmemory();
  return list;
}
