// usage.cpp: orvanebehavior::usage() and orvanebehavior::syntax(), the help
// text and the syntax summary. Texts are printed verbatim, spacing included.

#include <cstdio>
#include <cstdlib>

#include "frame/behavior.h"

// Prints the switch summary and returns, so usage() can place it in the middle of its text and go
// on with the examples. Each string is itself the printf format with no arguments, so a literal
// percent sign in a new line must be doubled.
void orvanebehavior::syntax() {
  std::printf("  orvane [-pYrq_Aa_miO_S_T_XMwcdzfenvgkJBNEFICQVh] input_file\n");
  std::printf("    -p  Tetrahedralizes a piecewise linear complex (PLC).\n");
  std::printf("    -Y  Preserves the input surface mesh (does not modify it).\n");
  std::printf("    -r  Reconstructs a previously generated mesh.\n");
  std::printf("    -q  Refines mesh (to improve mesh quality).\n");
  std::printf("    -R  Mesh coarsening (to reduce the mesh elements).\n");
  std::printf("    -A  Assigns attributes to tetrahedra in different regions.\n");
  std::printf("    -a  Applies a maximum tetrahedron volume constraint.\n");
  std::printf("    -m  Applies a mesh sizing function.\n");
  std::printf("    -i  Inserts a list of additional points.\n");
  std::printf("    -O  Specifies the level of mesh optimization.\n");
  std::printf("    -S  Specifies maximum number of added points.\n");
  // The default is plain text here, not read from the tolerance field that terminateorvane()
  // reports, so a changed default must be changed here too.
  std::printf("    -T  Sets a tolerance for coplanar test (default 1e-8).\n");
  std::printf("    -X  Suppresses use of exact arithmetic.\n");
  std::printf("    -M  No merge of coplanar facets or very close vertices.\n");
  std::printf("    -w  Generates weighted Delaunay (regular) triangulation.\n");
  std::printf("    -c  Retains the convex hull of the PLC.\n");
  // With -p and no -r, tetrahedralize() returns right after this detection: at most the points and
  // the intersecting subfaces are written, never a volume mesh.
  std::printf("    -d  Detects self-intersections of facets of the PLC.\n");
  std::printf("    -z  Numbers all output items starting from zero.\n");
  // Without -f, writemesh() writes just the subfaces under -p or -r, and the hull faces otherwise.
  std::printf("    -f  Outputs all faces to .face file.\n");
  std::printf("    -e  Outputs all edges to .edge file.\n");
  std::printf("    -n  Outputs tetrahedra neighbors to .neigh file.\n");
  std::printf("    -v  Outputs Voronoi diagram to files.\n");
  std::printf("    -g  Outputs mesh to .mesh file for viewing by Medit.\n");
  std::printf("    -k  Outputs mesh to .vtk file for viewing by Paraview.\n");
  std::printf("    -J  No jettison of unused vertices from output .node file.\n");
  std::printf("    -B  Suppresses output of boundary information.\n");
  std::printf("    -N  Suppresses output of .node file.\n");
  std::printf("    -E  Suppresses output of .ele file.\n");
  // Wins over -f and -e, since writemesh() tests this switch first.
  std::printf("    -F  Suppresses output of .face and .edge file.\n");
  // Also leaves out the .node file of a finished mesh: without the number its name would be that
  // of the input.
  std::printf("    -I  Suppresses mesh iteration numbers.\n");
  // The checks run after the output phase, so the files are already written when a problem is
  // printed.
  std::printf("    -C  Checks the consistency of the final mesh.\n");
  std::printf("    -Q  Quiet:  No terminal output except errors.\n");
  std::printf("    -V  Verbose:  Detailed information, more terminal output.\n");
  std::printf("    -h  Help:  A brief instruction for using Orvane.\n");
}

// Does not return. It leaves through std::exit() and not exitorvane(), so files in the output
// register would not be removed; call it before any output is under way.
void orvanebehavior::usage() {
  std::printf("Orvane\n");
  std::printf("A quality tetrahedral mesh generator and three-dimensional Delaunay triangulator\n");
  std::printf("\n");
  std::printf("What Can Orvane Do?\n");
  std::printf("\n");
  std::printf("  Orvane generates Delaunay tetrahedralizations, constrained\n");
  std::printf("  Delaunay tetrahedralizations, and quality tetrahedral meshes.\n");
  std::printf("\n");
  std::printf("Command Line Syntax:\n");
  std::printf("\n");
  // Sentences run on across calls: a line ends only where the text has a newline, so spaces at the
  // joins count.
  std::printf("  Below is the basic command line syntax of Orvane with a list of ");
  std::printf("short\n");
  std::printf("  descriptions. Underscores indicate that numbers may optionally\n");
  std::printf("  follow certain switches.  Do not leave any space between a ");
  std::printf("switch\n");
  std::printf("  and its numeric parameter.  'input_file' contains input data\n");
  std::printf("  depending on the switches you supplied which may be a ");
  std::printf("  piecewise\n");
  std::printf("  linear complex or a list of nodes.  File formats and detailed\n");
  std::printf("  description of command line switches are found in user's ");
  std::printf("manual.\n");
  std::printf("\n");
  syntax();
  std::printf("\n");
  std::printf("Examples of How to Use Orvane:\n");
  std::printf("\n");
  // No .edge file is named because writemesh() writes edges only with -e, -p or -r.
  std::printf("  'orvane object' reads vertices from object.node, and writes ");
  std::printf("their\n  Delaunay tetrahedralization to object.1.node, ");
  std::printf("object.1.ele\n  (tetrahedra), and object.1.face");
  std::printf(" (convex hull faces).\n");
  std::printf("\n");
  std::printf("  'orvane -p object' reads a PLC from object.poly or object.");
  std::printf("smesh (and\n  possibly object.node) and writes its constrained ");
  std::printf("Delaunay\n  tetrahedralization to object.1.node, object.1.ele, ");
  std::printf("object.1.face,\n");
  std::printf("  (boundary faces) and object.1.edge (boundary edges).\n");
  std::printf("\n");
  // Read as -p, -q with 1.414 and -a with .1, which gives the volume bound of 0.1 below.
  std::printf("  'orvane -pq1.414a.1 object' reads a PLC from object.poly or\n");
  std::printf("  object.smesh (and possibly object.node), generates a mesh ");
  std::printf("whose\n  tetrahedra have radius-edge ratio smaller than 1.414 and ");
  std::printf("have volume\n  of 0.1 or less, and writes the mesh to ");
  std::printf("object.1.node, object.1.ele,\n  object.1.face, and object.1.edge\n");
  std::printf("\n");
  // Asking for help counts as success, hence code 0; exit() also flushes the buffered text.
  std::exit(0);
}
