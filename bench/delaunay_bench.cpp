// delaunay_bench.cpp: timing figures of the Delaunay stage. Builds the
// tetrahedralization of uniform random points in the unit cube in-process, as
// the driver does, and compares with a peer program run on the same points.
//
//   delaunay_bench [PEER] [ORVANE]
//
// PEER: a program that reads a node file and prints "seconds=S" (default
// /tmp/peers/cgal_dt); ORVANE: the orvane binary for the peak-memory run
// (default ./orvane next to this program). Either may be "-" to skip it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

static std::vector<double> cubepoints(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<double> xyz(3 * static_cast<size_t>(n));
  for (double &v : xyz) v = u(gen);
  return xyz;
}

// Processor seconds of transfer-free Delaunay construction, as the driver
// times it (from after exactinit to the end of incrementaldelaunay).
static double delaunayseconds(const std::vector<double> &xyz, long *tets) {
  orvanebehavior b;
  char sw[] = "Q";
  char *argv[1] = {sw};
  b.parse_commandline(0, argv);
  orvaneio in;
  in.numberofpoints = static_cast<int>(xyz.size() / 3);
  in.pointlist = new double[xyz.size()];
  std::memcpy(in.pointlist, xyz.data(), xyz.size() * sizeof(double));
  orvanemesh m(&b, &in, nullptr);
  m.initializepools();
  m.transfernodes();
  // The driver's filter extents: the box grown by its diagonal on every side.
  double dx = m.bboxxmax - m.bboxxmin, dy = m.bboxymax - m.bboxymin, dz = m.bboxzmax - m.bboxzmin;
  double grow = 2.0 * m.bboxdiagonal;
  exactinit(0, 0, 0, dx + grow, dy + grow, dz + grow);
  clock_t t0 = clock();
  long sorted = 0;
  m.incrementaldelaunay(sorted);
  clock_t t1 = clock();
  *tets = static_cast<long>(m.tetpool->liveitems - m.hullfacecount);
  return static_cast<double>(t1 - t0) / CLOCKS_PER_SEC;
}

static void writenodes(const char *name, const std::vector<double> &xyz) {
  FILE *f = fopen(name, "w");
  if (f == nullptr) {
    printf("Cannot write %s\n", name);
    exit(1);
  }
  size_t n = xyz.size() / 3;
  fprintf(f, "%zu 3 0 0\n", n);
  for (size_t i = 0; i < n; i++) {
    fprintf(f, "%zu %.17g %.17g %.17g\n", i + 1, xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
  }
  fclose(f);
}

// Runs COMMAND; returns its output and, through PEAKKB, the largest resident
// size of any child so far.
static std::string runchild(const std::string &command, long *peakkb) {
  std::string out;
  FILE *p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
  pclose(p);
  struct rusage ru;
  getrusage(RUSAGE_CHILDREN, &ru);
  if (peakkb != nullptr) *peakkb = ru.ru_maxrss;
  return out;
}

int main(int argc, char **argv) {
  std::string peer = argc > 1 ? argv[1] : "/tmp/peers/cgal_dt";
  std::string self = argv[0];
  std::string bindir = self.substr(0, self.find_last_of('/') + 1);
  std::string orvane = argc > 2 ? argv[2] : bindir + "orvane";
  if (orvane != "-" && orvane[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) != nullptr) orvane = std::string(cwd) + "/" + orvane;
  }
  const int million = 1000000;

  std::vector<double> big = cubepoints(million, 1);
  const char *nodename = "/tmp/delaunay_bench_1e6.node";
  if (peer != "-" || orvane != "-") writenodes(nodename, big);

  // First, while this process is small: a child's peak counts the pages it
  // shares with this process until it starts the program.
  if (orvane != "-") {
    long peakkb = 0;
    runchild("cd /tmp && " + orvane + " -Q " + nodename + " > /dev/null", &peakkb);
    printf("peak RSS of orvane -Q on 1e6 points: %ld KB = %.0f bytes per point (target <= 800)\n",
           peakkb, peakkb * 1024.0 / million);
    for (const char *ext : {".1.node", ".1.ele", ".1.face"}) {
      std::remove(("/tmp/delaunay_bench_1e6" + std::string(ext)).c_str());
    }
  }
  long tets = 0;
  double ours = delaunayseconds(big, &tets);
  printf("orvane Delaunay seconds (1e6 points): %.3f, %ld tetrahedra\n", ours, tets);

  if (peer != "-") {
    std::string out = runchild(peer + " " + nodename, nullptr);
    const char *s = strstr(out.c_str(), "seconds=");
    if (s != nullptr) {
      double theirs = atof(s + 8);
      printf("peer seconds (1e6 points): %.3f\n", theirs);
      printf("ratio orvane / peer: %.3f (target <= 0.6)\n", ours / theirs);
    } else {
      printf("peer gave no time: %s\n", out.c_str());
    }
  }

  long small = 0, large = 0;
  double t2 = delaunayseconds(cubepoints(200000, 2), &small);
  double t8 = delaunayseconds(cubepoints(800000, 3), &large);
  printf("growth 8e5 / 2e5: %.3f / %.3f = %.2fx (target <= 4.5)\n", t8, t2, t8 / t2);

  return 0;
}
