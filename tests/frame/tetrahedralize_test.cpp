// tetrahedralize_test.cpp: the pipeline driver end to end through the binary
// (stage timing lines and their order, the output phase and its "NOT
// writing" lines, -Q, the failure paths) and in-process in library mode
// (an output container instead of files; the predicate set-up's extents).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/behavior.h"
#include "frame/driverint.h"
#include "frame/orvane.h"
#include "harness.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"
#include "quality/handmesh.h"

namespace {

// Six points in general position spanning the unit cube.
const char *sixpoints =
    "6 3 0 0\n"
    "1 0 0 0\n"
    "2 1 0 0\n"
    "3 0 1 0\n"
    "4 0 0 1\n"
    "5 1 1 1\n"
    "6 0.3 0.4 0.2\n";

// The driver's timing lines in order, each cut before its "seconds:".
std::vector<std::string> timinglines(const std::string &out) {
  std::vector<std::string> v;
  for (const std::string &l : harness::lines(out)) {
    size_t k = l.find("seconds:  ");
    if (k != std::string::npos) v.push_back(l.substr(0, k));
  }
  return v;
}

bool hasline(const std::string &out, const std::string &line) {
  for (const std::string &l : harness::lines(out)) {
    if (l == line) return true;
  }
  return false;
}

struct runcase {
  const char *args;
  std::vector<std::string> timings;  // prefixes of the timing lines, in order
  std::vector<std::string> written;  // files that must exist afterwards
  std::vector<std::string> absent;   // files that must not
  std::vector<std::string> lines;    // lines that must be printed
  std::vector<std::string> notlines = {};  // lines that must not
};

TEST(tetrahedralize, pointsetrunsthestagesandwritesbyswitches) {
  const runcase cases[] = {
      {"t.node", {"Delaunay ", "Output ", "Total running "}, {"t.1.node", "t.1.ele", "t.1.face"}, {"t.1.edge"}, {}},
      {"-V t", {"Delaunay ", "  Point sorting ", "Output ", "Total running "}, {"t.1.node"}, {}, {}},
      {"-e t", {"Delaunay ", "Output ", "Total running "}, {"t.1.edge", "t.1.face"}, {}, {}},
      {"-N t", {}, {"t.1.ele", "t.1.face"}, {"t.1.node"}, {"NOT writing a .node file."}},
      {"-I t", {}, {"t.ele", "t.face"}, {"t.1.node", "t.1.ele"}, {"NOT writing a .node file."}},
      {"-En t", {}, {"t.1.node", "t.1.neigh", "t.1.face"}, {"t.1.ele"}, {"NOT writing an .ele file."}},
      {"-Ffe t",
       {},
       {"t.1.node", "t.1.ele"},
       {"t.1.face", "t.1.edge"},
       {"NOT writing an .face file.", "NOT writing an .edge file."}},
      {"-gk t", {}, {"t.1.node", "t.1.mesh", "t.1.vtk"}, {"t.1.smesh"}, {}},
      {"-v t", {}, {"t.1.v.node", "t.1.v.edge", "t.1.v.face", "t.1.v.cell"}, {}, {}},
      {"-i t", {"Delaunay ", "Output ", "Total running "}, {"t.1.node"}, {}, {}},
      {"-o2 t", {}, {"t.1.ele"}, {}, {"Adding vertices for second-order tetrahedra."}},
      {"-o2c t", {}, {"t.1.ele"}, {}, {}, {"Adding vertices for second-order tetrahedra."}},
      {"-C t", {}, {"t.1.node"}, {}, {"  In my studied opinion, the mesh appears to be consistent."}},
      {"-m t", {"Delaunay ", "Output ", "Total running "}, {"t.1.node"}, {"t.1.mtr"}, {}},
  };
  for (const runcase &c : cases) {
    SCOPED_TRACE(c.args);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", sixpoints);
    harness::runresult r = harness::runorvane(dir, c.args);
    ASSERT_EQ(0, r.status) << r.out;
    if (!c.timings.empty()) {
      EXPECT_EQ(c.timings, timinglines(r.out));
    }
    for (const std::string &f : c.written) EXPECT_TRUE(harness::fileexists(dir, f)) << f;
    for (const std::string &f : c.absent) EXPECT_FALSE(harness::fileexists(dir, f)) << f;
    for (const std::string &l : c.lines) EXPECT_TRUE(hasline(r.out, l)) << l;
    for (const std::string &l : c.notlines) EXPECT_FALSE(hasline(r.out, l)) << l;
    EXPECT_EQ(sixpoints, harness::readfile(dir, "t.node"));
  }
}

// A run goes through the stages its switches and side inputs select, in
// order, and ends normally; a point set skips the stages of a complex or a
// mesh. A point set read as a complex has no facets, so -c keeps its hull.
TEST(tetrahedralize, runsgothroughtheirstagesinorder) {
  const char *tetra = "1 4 0\n1 1 2 3 4\n";
  struct stagecase {
    const char *args;
    std::vector<std::pair<std::string, std::string>> files;  // besides t.node
    std::vector<std::string> timings;
  } cases[] = {
      {"-pc t", {}, {"Delaunay ", "Surface mesh ", "Constrained Delaunay ", "Exterior tets removal ", "Optimization ", "Output ", "Total running "}},
      {"-Qpc t", {}, {}},
      {"-pLc t", {}, {"Delaunay ", "Surface mesh ", "Constrained Delaunay ", "Exterior tets removal ", "Optimization ", "Output ", "Total running "}},
      {"-pYc t", {}, {"Delaunay ", "Surface mesh ", "Boundary recovery ", "Exterior tets removal ", "Delaunay recovery ", "Optimization ", "Output ", "Total running "}},
      {"-r t", {{"t.ele", tetra}}, {"Mesh reconstruction ", "Output ", "Total running "}},
      {"-m t",
       {{"t.b.node", sixpoints}, {"t.b.ele", tetra}},
       {"Delaunay ", "Background mesh reconstruct ", "Size interpolating ", "Output ", "Total running "}},
      {"-R t", {}, {"Delaunay ", "Mesh coarsening ", "Delaunay recovery ", "Output ", "Total running "}},
      {"-i t", {{"t.a.node", "1 3 0 0\n1 0.1 0.1 0.1\n"}}, {"Delaunay ", "Output ", "Total running "}},
  };
  for (const stagecase &c : cases) {
    SCOPED_TRACE(c.args);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", sixpoints);
    for (const auto &f : c.files) harness::writefile(dir, f.first, f.second);
    harness::runresult r = harness::runorvane(dir, c.args);
    EXPECT_EQ(c.timings, timinglines(r.out)) << r.out;
    std::vector<std::string> lines = harness::lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(harness::fileexists(dir, "t.1.node"));
  }
}

// -E writes no element file but numbers the tetrahedra all the same, so the
// neighbour file names the elements a run with the element file would.
TEST(tetrahedralize, noelementfilekeepstheneighbournumbers) {
  std::vector<std::string> neigh[2];
  const char *args[2] = {"-n t", "-En t"};
  for (int k = 0; k < 2; k++) {
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", sixpoints);
    harness::runresult r = harness::runorvane(dir, args[k]);
    ASSERT_EQ(0, r.status) << r.out;
    neigh[k] = harness::lines(harness::readfile(dir, "t.1.neigh"));
    ASSERT_GT(neigh[k].size(), 2u);
    neigh[k].pop_back();  // the trailer names the command line
  }
  EXPECT_EQ(neigh[0], neigh[1]);
}

// Duplicate points are jettisoned before writing unless -J keeps them.
TEST(tetrahedralize, duplicatepointsarejettisonedunlessJ) {
  struct jcase {
    const char *args;
    bool jettisoned;
  } cases[] = {{"t", true}, {"-J t", false}};
  for (const jcase &c : cases) {
    SCOPED_TRACE(c.args);
    std::string dir = harness::tempdir();
    harness::writefile(dir, "t.node", std::string(sixpoints).replace(0, 1, "7") + "7 1 1 1\n");
    harness::runresult r = harness::runorvane(dir, c.args);
    ASSERT_EQ(0, r.status) << r.out;
    EXPECT_EQ(c.jettisoned, hasline(r.out, "Jettisoning redundant points."));
    std::istringstream node(harness::readfile(dir, "t.1.node"));
    int n = 0;
    node >> n;
    EXPECT_EQ(c.jettisoned ? 6 : 7, n);
  }
}

// -Q leaves only the reader's lines; the parser's warnings still print.
TEST(tetrahedralize, quietleavesonlythereaderlines) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", sixpoints);
  harness::runresult r = harness::runorvane(dir, "-Q t");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("Opening t.node.\n", r.out);
  EXPECT_TRUE(harness::fileexists(dir, "t.1.ele"));

  r = harness::runorvane(dir, "-QCC t");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("Opening t.node.\n", r.out);

  r = harness::runorvane(dir, "-Qu t.1");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("Warning:  Unknown switch -u.\nOpening t.1.node.\n", r.out);
  EXPECT_TRUE(harness::fileexists(dir, "t.2.ele"));
}

TEST(tetrahedralize, failedloadsandtrivialinputendwithcodeten) {
  struct failcase {
    const char *args, *file, *text, *line;  // LINE must be printed before the end
  } cases[] = {
      {"t", "t.node", "1 3 0 0\n1 0 0 0\n", "Error:  The point set is trivial."},
      {"t", "t.node", "3 3 0 0\n1 2 2 2\n2 2 2 2\n3 2 2 2\n", "Error:  The point set is trivial."},
      {"t.neu", "t.var", "0\n0\n", "Opening t.var."},
      {"-r t", "t.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n", "Opening t.node."},
  };
  for (const failcase &c : cases) {
    SCOPED_TRACE(c.text);
    std::string dir = harness::tempdir();
    harness::writefile(dir, c.file, c.text);
    harness::runresult r = harness::runorvane(dir, c.args);
    EXPECT_EQ(10, r.status);
    std::vector<std::string> lines = harness::lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("An input error was detected. Program stopped.", lines.back());
    EXPECT_TRUE(hasline(r.out, c.line)) << r.out;
    EXPECT_EQ(1u, harness::listfiles(dir).size());
  }
}

// Library mode: the results arrive in the output container, no file is
// written, and they are the values a command-line run writes.
TEST(tetrahedralize, librarymodefillstheoutputcontainer) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", sixpoints);
  harness::runresult r = harness::runorvane(dir, "-Q t");
  ASSERT_EQ(0, r.status);
  std::string dir2 = harness::tempdir();

  orvanebehavior b;
  char switches[] = "Qgkn";
  char *argv[] = {switches, nullptr};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  orvaneio in, out;
  in.firstnumber = 1;
  in.numberofpoints = 6;
  in.pointlist = orvaneio::newlist<double>(18);
  const double xyz[18] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 0.3, 0.4, 0.2};
  for (int i = 0; i < 18; i++) in.pointlist[i] = xyz[i];

  char cwd[4096];
  ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
  ASSERT_EQ(0, chdir(dir2.c_str()));
  tetrahedralize(&b, &in, &out, nullptr, nullptr);
  ASSERT_EQ(0, chdir(cwd));

  EXPECT_TRUE(harness::listfiles(dir2).empty());
  EXPECT_EQ(1, out.firstnumber);
  EXPECT_EQ(6, out.numberofpoints);
  for (int i = 0; i < 18; i++) EXPECT_EQ(xyz[i], out.pointlist[i]);

  // The element file of the command-line run lists the same tetrahedra.
  std::istringstream ele(harness::readfile(dir, "t.1.ele"));
  int ntets = 0, corners = 0, attribs = 0;
  ele >> ntets >> corners >> attribs;
  ASSERT_EQ(ntets, out.numberoftetrahedra);
  ASSERT_EQ(4, out.numberofcorners);
  for (int i = 0; i < ntets; i++) {
    int index = 0;
    ele >> index;
    for (int k = 0; k < 4; k++) {
      int v = 0;
      ele >> v;
      EXPECT_EQ(v, out.tetrahedronlist[4 * i + k]) << "tetrahedron " << i;
    }
  }
  std::istringstream face(harness::readfile(dir, "t.1.face"));
  int nfaces = 0;
  face >> nfaces;
  EXPECT_EQ(nfaces, out.numberoftrianglefaces);
  EXPECT_NE(nullptr, out.neighborlist);
}

// The static filters are set from the input box pushed out on every side by
// its diagonal, so that points up to one diagonal off the box stay covered.
TEST(tetrahedralize, predicatesgettheenlargedboxextents) {
  orvanebehavior b;
  char switches[] = "Q";
  char *argv[] = {switches, nullptr};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  orvaneio in, out;
  in.numberofpoints = 4;
  in.pointlist = orvaneio::newlist<double>(12);
  const double xyz[12] = {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3};
  for (int i = 0; i < 12; i++) in.pointlist[i] = xyz[i];
  tetrahedralize(&b, &in, &out, nullptr, nullptr);
  double o3d = predicates::o3dstaticfilter, isp = predicates::ispstaticfilter;

  double d = std::sqrt(4.0 + 1.0 + 9.0);
  exactinit(0, 0, 0, 2 + 2 * d, 1 + 2 * d, 3 + 2 * d);
  EXPECT_EQ(predicates::o3dstaticfilter, o3d);
  EXPECT_EQ(predicates::ispstaticfilter, isp);
}

// The union with the background points is taken before the enlargement.
TEST(tetrahedralize, filterextentscovertheunionwiththebackgroundpoints) {
  orvanemesh m;
  m.bboxxmin = 0, m.bboxxmax = 2, m.bboxymin = 0, m.bboxymax = 1, m.bboxzmin = 0, m.bboxzmax = 3;
  double e[3];
  filterextents(m, nullptr, e);
  double d = std::sqrt(14.0);
  EXPECT_DOUBLE_EQ(2 + 2 * d, e[0]);
  EXPECT_DOUBLE_EQ(1 + 2 * d, e[1]);
  EXPECT_DOUBLE_EQ(3 + 2 * d, e[2]);

  orvaneio bg;
  bg.numberofpoints = 2;
  bg.pointlist = orvaneio::newlist<double>(6);
  const double xyz[6] = {-1, 5, 1, 0.5, 0.5, 0.5};
  for (int i = 0; i < 6; i++) bg.pointlist[i] = xyz[i];
  filterextents(m, &bg, e);
  d = std::sqrt(9.0 + 25.0 + 9.0);
  EXPECT_DOUBLE_EQ(3 + 2 * d, e[0]);
  EXPECT_DOUBLE_EQ(5 + 2 * d, e[1]);
  EXPECT_DOUBLE_EQ(3 + 2 * d, e[2]);
}

// A background mesh gets the shellface pools and point links that its
// reconstruction uses even when the main mesh is a plain point set.
TEST(tetrahedralize, backgroundmeshhasshellfacepoolsforapointset) {
  for (int plc : {0, 1}) {
    SCOPED_TRACE(plc);
    orvanebehavior b;
    b.plc = plc;
    b.metric = 1;
    orvaneio bg;
    bg.numberofpoints = 4;
    bg.pointlist = orvaneio::newlist<double>(12);
    const double xyz[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 12; i++) bg.pointlist[i] = xyz[i];
    orvanemesh background(&b, &bg, nullptr);
    setupbackgroundmesh(&background, &b);
    EXPECT_EQ(0, b.refine);
    EXPECT_EQ(plc, b.plc);
    EXPECT_NE(nullptr, background.subfacepool);
    EXPECT_NE(nullptr, background.subsegmentpool);
    EXPECT_NE(nullptr, background.tetsubfacepool);
    EXPECT_NE(nullptr, background.tetsegmentpool);
    EXPECT_EQ(3, background.pointlinkslots());
    EXPECT_EQ(4, background.pointpool->liveitems);
  }
}

// The -d exit writes the points and the remaining subfaces, but never the
// node file over the input's when -I makes the output base the input base;
// an output container gets the points whatever -I says.
TEST(tetrahedralize, intersectionoutputkeepstheinputnodefile) {
  struct dcase {
    const char *switches;
    bool container;
    std::vector<std::string> files;
    bool notline;
  } cases[] = {
      {"-dI", false, {"t.face", "t.node"}, true},
      {"-d", false, {"t.1.face", "t.1.node", "t.node"}, false},
      {"-dIQ", false, {"t.face", "t.node"}, false},
      {"-dI", true, {"t.node"}, false},
  };
  for (const dcase &c : cases) {
    SCOPED_TRACE(c.switches);
    std::string dir = harness::tempdir();
    const char *nodetext = "3 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n";
    harness::writefile(dir, "t.node", nodetext);
    std::string sw = c.switches, name = "t";
    char *argv[] = {&name[0], &sw[0], &name[0], nullptr};
    orvanebehavior b;
    ASSERT_TRUE(b.parse_commandline(3, argv));
    orvaneio in;
    orvanemesh m(&b, &in, nullptr);
    m.initializepools();
    point p[3];
    for (int k = 0; k < 3; k++) {
      m.makepoint(&p[k], PT_FACET);
      p[k][0] = k == 1, p[k][1] = k == 2, p[k][2] = 0;
    }
    face f;
    m.makeshellface(m.subfacepool, &f);
    orvanemesh::setshvertices(f, p[0], p[1], p[2]);

    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, chdir(dir.c_str()));
    orvaneio container;
    testing::internal::CaptureStdout();
    writeintersections(m, &b, c.container ? &container : nullptr);
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(0, chdir(cwd));

    EXPECT_EQ(c.notline, hasline(out, "NOT writing a .node file.")) << out;
    if (c.container) {
      EXPECT_EQ(3, container.numberofpoints);
      EXPECT_EQ(1, container.numberoftrianglefaces);
    }
    EXPECT_EQ(c.files, harness::listfiles(dir));
    EXPECT_EQ(nodetext, harness::readfile(dir, "t.node"));
  }
}

}  // namespace

// The checks after a stage pass a sound mesh silently and end a broken one
// with code 2, naming the stage; shellface checks run when there are pools.
TEST(tetrahedralize, stagecheckendsabrokenmeshwithcodetwo) {
  for (const char *sw : {"", "r"}) {
    SCOPED_TRACE(sw);
    handmesh h(sw, bipyramidpoints(), {{0, 1, 2, 3}, {0, 1, 2, 4}});
    if (*sw != '\0') h.addboundary();
    testing::internal::CaptureStdout();
    stagecheck(h.m, &h.b, "incrementaldelaunay", 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(h.b.quiet, 0);
    h.m.infect(h.tets[0]);
    auto check = [&] {
      std::fflush(stdout);
      dup2(2, 1);
      stagecheck(h.m, &h.b, "incrementaldelaunay", 0);
    };
    EXPECT_EXIT(check(), testing::ExitedWithCode(2),
                "Error:  The mesh checks after incrementaldelaunay found 1 problem.");
  }
}

namespace {

// A native file that cannot be created, or whose writes fail, ends the run
// with code 1 after the writer's one true line: nothing about memory follows,
// and a file that could not be written in full is removed. The files written
// before it stay.
TEST(tetrahedralize, outputfilethatcannotbewrittenendstherunwithitsownline) {
  struct filecase {
    const char *name;
    const char *blocked;    // the output file that fails
    bool folder;            // a folder stands in its place; else a link to a full device
    const char *lastline;
  } cases[] = {
      {"folder in the way", "p.1.ele", true, "File I/O Error:  Cannot create file p.1.ele."},
      {"full device", "p.1.face", false, "File I/O Error:  Cannot write file p.1.face."},
  };
  for (const filecase &c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.folder && access("/dev/full", W_OK) != 0) continue;
    std::string dir = harness::tempdir();
    harness::writefile(dir, "p.node", sixpoints);
    std::string path = dir + "/" + c.blocked;
    ASSERT_EQ(0, c.folder ? mkdir(path.c_str(), 0755) : symlink("/dev/full", path.c_str()));
    harness::runresult r = harness::runorvane(dir, "p.node");
    EXPECT_EQ(1, r.status);
    std::vector<std::string> l = harness::lines(r.out);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(c.lastline, l.back()) << r.out;
    EXPECT_EQ(r.out.find("Out of memory"), std::string::npos) << r.out;
    EXPECT_TRUE(harness::fileexists(dir, "p.1.node"));
    if (!c.folder) {
      EXPECT_FALSE(harness::fileexists(dir, c.blocked));
    }
  }
}

// Each stage's timing line reaches a pipe or a log file when the stage ends,
// not when the run does. The node file is a named pipe here, so the run
// blocks in its first writer, after every stage has ended; the log must hold
// the stage lines while it waits.
TEST(tetrahedralize, stagelinesreachalogwhiletherunisunderway) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "p.node", sixpoints);
  std::string fifo = dir + "/p.1.node", log = dir + "/log";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
  std::fflush(stdout);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (chdir(dir.c_str()) != 0 || freopen(log.c_str(), "w", stdout) == nullptr) _exit(127);
    execl(ORVANE_BIN, ORVANE_BIN, "p.node", static_cast<char *>(nullptr));
    _exit(127);
  }
  bool seen = false;
  for (int i = 0; i < 100 && !seen; i++) {
    seen = harness::readfile(dir, "log").find("Delaunay seconds:  ") != std::string::npos;
    if (!seen) usleep(50000);
  }
  // Opened for reading and writing, the pipe never blocks this side; the
  // node file fits in its buffer, so the run goes on to its end.
  int fd = open(fifo.c_str(), O_RDWR);
  int status = 0;
  waitpid(child, &status, 0);
  if (fd >= 0) close(fd);
  EXPECT_TRUE(seen) << harness::readfile(dir, "log");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(hasline(harness::readfile(dir, "log"), "Writing p.1.node."));
}

}  // namespace
