// usage_test.cpp: the help text and the syntax summary, verbatim, through the
// binary: which arguments print which text, and the exit status.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

// Runs the orvane binary with chosen arguments and compares its output with two fixed texts held
// here. The help text embeds the syntax summary, so a change to one switch line changes what both
// tests expect. The summary has to be defined first, because constants in one file are initialised
// in the order they are written. The first test covers arguments that ask for help, the second
// arguments that name no input. Each run gets a directory of its own, so no result depends on
// files from an earlier run.
const std::string syntaxtext =
    "  orvane [-pYrq_Aa_miO_S_T_XMwcdzfenvgkJBNEFICQVh] input_file\n"
    "    -p  Tetrahedralizes a piecewise linear complex (PLC).\n"
    "    -Y  Preserves the input surface mesh (does not modify it).\n"
    "    -r  Reconstructs a previously generated mesh.\n"
    "    -q  Refines mesh (to improve mesh quality).\n"
    "    -R  Mesh coarsening (to reduce the mesh elements).\n"
    "    -A  Assigns attributes to tetrahedra in different regions.\n"
    "    -a  Applies a maximum tetrahedron volume constraint.\n"
    "    -m  Applies a mesh sizing function.\n"
    "    -i  Inserts a list of additional points.\n"
    "    -O  Specifies the level of mesh optimization.\n"
    "    -S  Specifies maximum number of added points.\n"
    "    -T  Sets a tolerance for coplanar test (default 1e-8).\n"
    "    -X  Suppresses use of exact arithmetic.\n"
    "    -M  No merge of coplanar facets or very close vertices.\n"
    "    -w  Generates weighted Delaunay (regular) triangulation.\n"
    "    -c  Retains the convex hull of the PLC.\n"
    "    -d  Detects self-intersections of facets of the PLC.\n"
    "    -z  Numbers all output items starting from zero.\n"
    "    -f  Outputs all faces to .face file.\n"
    "    -e  Outputs all edges to .edge file.\n"
    "    -n  Outputs tetrahedra neighbors to .neigh file.\n"
    "    -v  Outputs Voronoi diagram to files.\n"
    "    -g  Outputs mesh to .mesh file for viewing by Medit.\n"
    "    -k  Outputs mesh to .vtk file for viewing by Paraview.\n"
    "    -J  No jettison of unused vertices from output .node file.\n"
    "    -B  Suppresses output of boundary information.\n"
    "    -N  Suppresses output of .node file.\n"
    "    -E  Suppresses output of .ele file.\n"
    "    -F  Suppresses output of .face and .edge file.\n"
    "    -I  Suppresses mesh iteration numbers.\n"
    "    -C  Checks the consistency of the final mesh.\n"
    "    -Q  Quiet:  No terminal output except errors.\n"
    "    -V  Verbose:  Detailed information, more terminal output.\n"
    "    -h  Help:  A brief instruction for using Orvane.\n";

// Everything of the help text after its second (title) line.
const std::string helpbody =
    "\n"
    "What Can Orvane Do?\n"
    "\n"
    "  Orvane generates Delaunay tetrahedralizations, constrained\n"
    "  Delaunay tetrahedralizations, and quality tetrahedral meshes.\n"
    "\n"
    "Command Line Syntax:\n"
    "\n"
    "  Below is the basic command line syntax of Orvane with a list of short\n"
    "  descriptions. Underscores indicate that numbers may optionally\n"
    "  follow certain switches.  Do not leave any space between a switch\n"
    "  and its numeric parameter.  'input_file' contains input data\n"
    "  depending on the switches you supplied which may be a   piecewise\n"
    "  linear complex or a list of nodes.  File formats and detailed\n"
    "  description of command line switches are found in user's manual.\n"
    "\n" +
    syntaxtext +
    "\n"
    "Examples of How to Use Orvane:\n"
    "\n"
    "  'orvane object' reads vertices from object.node, and writes their\n"
    "  Delaunay tetrahedralization to object.1.node, object.1.ele\n"
    "  (tetrahedra), and object.1.face (convex hull faces).\n"
    "\n"
    "  'orvane -p object' reads a PLC from object.poly or object.smesh (and\n"
    "  possibly object.node) and writes its constrained Delaunay\n"
    "  tetrahedralization to object.1.node, object.1.ele, object.1.face,\n"
    "  (boundary faces) and object.1.edge (boundary edges).\n"
    "\n"
    "  'orvane -pq1.414a.1 object' reads a PLC from object.poly or\n"
    "  object.smesh (and possibly object.node), generates a mesh whose\n"
    "  tetrahedra have radius-edge ratio smaller than 1.414 and have volume\n"
    "  of 0.1 or less, and writes the mesh to object.1.node, object.1.ele,\n"
    "  object.1.face, and object.1.edge\n"
    "\n";

TEST(usage, helpanywhereprintsthehelptextandexitszero) {
  const std::string longname(1100, 'n');
  // The request may stand before or after a file name, follow other switches, or share an argument
  // with -Q, which must not silence it. The quotes keep the shell from reading ? as a file name
  // pattern, since args reach it as written. The 1100-letter names check that a very long input
  // name or -H value does not get in the way of the help.
  for (const std::string &args : {std::string("-h"), std::string("-h x.poly"), std::string("x.node -pq -h"),
                                  std::string("'-?'"), std::string("'-Q?' x"), std::string("-pu -h -w x"),
                                  longname + " -h", "-H " + longname + " -h"}) {
    // Cut to 20 characters so that a failure with a long name stays readable.
    SCOPED_TRACE(args.substr(0, 20));
    std::string dir = harness::tempdir();
    harness::runresult r = harness::runorvane(dir, args);
    EXPECT_EQ(0, r.status);
    // Of these arguments only "-pu -h -w x" contains the letter u, so the search picks out the one
    // run that must print a warning ahead of the help. A new case with a u anywhere, even in a
    // file name, would expect that warning too.
    std::string expectedstart = args.find('u') != std::string::npos
                                    ? "Warning:  Unknown switch -u.\nOrvane\n"
                                    : "Orvane\n";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It is an assertion because the title search below counts on the prefix being there.
    ASSERT_EQ(0u, r.out.rfind(expectedstart, 0)) << r.out;
    // The title's wording is left open; the line only has to exist and hold some text.
    size_t title = r.out.find('\n', expectedstart.size());
    ASSERT_NE(std::string::npos, title);
    EXPECT_GT(title, expectedstart.size());  // a non-empty title line
    // Compares everything up to the end of the output, so extra text after the help fails as well.
    EXPECT_EQ(helpbody, r.out.substr(title + 1));
    // The runner deletes its own capture file before returning, so a name listed here would be a
    // file the help run wrote.
    EXPECT_TRUE(harness::listfiles(dir).empty());
  }
}

TEST(syntax, noinputnameprintsthesummaryandexitszero) {
  // In the last case "holes" must count as the value of -H and not as an input name, or the
  // summary would not appear. The empty string runs orvane with no arguments.
  for (const char *args : {"", "-p", "-pq1.414 -V", "-H holes"}) {
    SCOPED_TRACE(args);
    harness::runresult r = harness::runorvane(harness::tempdir(), args);
    EXPECT_EQ(0, r.status);
    // The output holds standard error too, so a stray warning would break this equality.
    EXPECT_EQ(syntaxtext, r.out);
  }
}

}  // namespace
