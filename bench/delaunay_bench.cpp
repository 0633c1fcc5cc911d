// delaunay_bench.cpp: figures of orvane on large inputs, against a peer
// program and, optionally, against a reference build of orvane (another
// commit), whose output files must be byte-identical.
//
//   delaunay_bench [-n RUNS] [-p PEER] [-o ORVANE] [-r REFERENCE] [-d DIR] [SET ...]
//
// SET: random (10^6 uniform points in the unit cube), lattice (the 100^3
// integer lattice), sphere (10^5 points rounded onto the unit sphere), growth
// (2*10^5 and 8*10^5 uniform points), memory (peak resident size of
// orvane -Q on the 10^6 points), surface (-p on a bumpy sphere of 101,568
// triangles: processor time and peak memory per input triangle), quality
// (-pq on a bumpy sphere of 19,200 triangles), refine (-pqa on the unit
// cube with volume bounds for about 10^5 and 10^6 vertices: refinement
// time per output vertex); default the point sets, growth and memory.
// PEER: a program that reads a node file and prints "seconds=S" (default
// /tmp/peers/cgal_dt; "-" skips it; a missing one is said and skipped).
// ORVANE: the orvane binary (default ./orvane next to this program).
// REFERENCE: an orvane binary built from the commit to compare with, e.g. by
// bench/buildreference.sh. DIR: where the inputs and outputs go (default
// /tmp/orvane_bench).
//
// Each set is run RUNS times (default 5) in turns whose order alternates
// (orvane, peer, reference; then reference, peer, orvane), so that drift of
// a shared machine falls on all of them alike; the figures are medians, and
// the ratios are taken pair by pair. Against the peer both figures are the
// processor time (user + system) of the whole process, input reading
// included; orvane's own "Delaunay seconds" is shown beside it. Against the
// reference both are the same figure of orvane.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "surfacegen.h"

namespace {

struct pointset {
  std::string name;
  std::vector<double> xyz;
};

pointset cube(const std::string &name, int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  pointset s{name, std::vector<double>(3 * static_cast<size_t>(n))};
  for (double &v : s.xyz) v = u(gen);
  return s;
}

pointset lattice(int k) {
  pointset s{"lattice", {}};
  for (int i = 0; i < k; i++)
    for (int j = 0; j < k; j++)
      for (int l = 0; l < k; l++) s.xyz.insert(s.xyz.end(), {double(i), double(j), double(l)});
  return s;
}

// Gaussian directions scaled to length 1 in floating point: on the sphere
// up to rounding, so nearly every five of them are nearly cospherical.
pointset sphere(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::normal_distribution<double> g(0.0, 1.0);
  pointset s{"sphere", {}};
  while (static_cast<int>(s.xyz.size()) < 3 * n) {
    double x = g(gen), y = g(gen), z = g(gen);
    double r = std::sqrt(x * x + y * y + z * z);
    if (r > 1e-9) s.xyz.insert(s.xyz.end(), {x / r, y / r, z / r});
  }
  return s;
}

void writefile(const std::string &file, const std::string &text) {
  FILE *f = std::fopen(file.c_str(), "w");
  if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
    std::printf("Cannot write %s\n", file.c_str());
    std::exit(1);
  }
  std::fclose(f);
}

void writenodes(const std::string &file, const std::vector<double> &xyz) {
  FILE *f = std::fopen(file.c_str(), "w");
  if (f == nullptr) {
    std::printf("Cannot write %s\n", file.c_str());
    std::exit(1);
  }
  size_t n = xyz.size() / 3;
  std::fprintf(f, "%zu 3 0 0\n", n);
  for (size_t i = 0; i < n; i++) {
    std::fprintf(f, "%zu %.17g %.17g %.17g\n", i + 1, xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
  }
  std::fclose(f);
}

struct childrun {
  int status = -1;
  std::string out;
  long peakkb = 0;
  double cpu = -1.0;  // user + system seconds of the whole process
};

// Runs ARGS in DIR with the output to a file; waits for it alone, so the
// peak resident size is that child's own.
childrun run(const std::string &dir, const std::vector<std::string> &args) {
  childrun r;
  std::string outfile = dir + "/.bench_out";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    int fd = open(outfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(127);
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage ru;
  if (pid > 0 && wait4(pid, &status, 0, &ru) == pid) {
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peakkb = ru.ru_maxrss;
    r.cpu = ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + 1e-6 * (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
  }
  std::ifstream in(outfile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.out = ss.str();
  return r;
}

// The number after KEY in TEXT, or -1.
double figure(const std::string &text, const char *key) {
  size_t at = text.find(key);
  return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + std::strlen(key));
}

double median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::string readall(const std::string &file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file without its "# Generated by" trailer, which names the program.
std::string withouttrailer(const std::string &text) {
  size_t at = text.rfind("# Generated by ");
  return at == std::string::npos ? text : text.substr(0, at);
}

std::string absolute(const std::string &path) {
  if (path.empty() || path[0] == '/' || path == "-") return path;
  char cwd[4096];
  return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + path : path;
}

struct options {
  int runs = 5;
  std::string peer = "/tmp/peers/cgal_dt", orvane, reference, dir = "/tmp/orvane_bench";
};

// A directory per program, each holding a link to the input FILE (in DIR),
// so that their outputs do not meet.
std::string setdir(const options &o, const std::string &who, const std::string &file) {
  std::string d = o.dir + "/" + who;
  mkdir(d.c_str(), 0755);
  std::string link = d + "/" + file;
  unlink(link.c_str());
  if (symlink((o.dir + "/" + file).c_str(), link.c_str()) != 0) {
    std::printf("Cannot link %s\n", link.c_str());
    std::exit(1);
  }
  return d;
}

// Runs orvane; a failed run is said and gives status != 0.
childrun runorvane(const std::string &bin, const std::string &dir, const std::vector<std::string> &args) {
  std::vector<std::string> argv = {bin};
  argv.insert(argv.end(), args.begin(), args.end());
  childrun r = run(dir, argv);
  if (r.status != 0) std::printf("  %s failed (%d): %s\n", bin.c_str(), r.status, r.out.c_str());
  return r;
}

std::string range(const std::vector<double> &v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.3f .. %.3f]", *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  return std::string(buf);
}

// Prints "  ratio LABEL: median [min .. max]" of the pairwise ratios.
void printratio(const char *label, const std::vector<double> &v) {
  if (!v.empty()) std::printf("  ratio %s: %.3f %s\n", label, median(v), range(v).c_str());
}

// The pairwise ratio of two figures, when both were had.
void pairratio(std::vector<double> &ratios, double a, double b) {
  if (a > 0 && b > 0) ratios.push_back(a / b);
}

// Times the point set; returns orvane's median stage seconds.
double timeset(const options &o, const std::string &name) {
  const std::string file = name + ".node";
  std::string mine = setdir(o, "orvane", file);
  std::string theirs = o.peer != "-" ? setdir(o, "peer", file) : "";
  std::string ref = !o.reference.empty() ? setdir(o, "reference", file) : "";
  std::vector<double> t, cpu, tp, tr, vspeer, vsref;
  for (int i = 0; i < o.runs; i++) {
    double a = -1, whole = -1, b = -1, c = -1;
    auto mineonce = [&] {
      childrun r = runorvane(o.orvane, mine, {"-NEF", file});
      if (r.status == 0) a = figure(r.out, "Delaunay seconds:  "), whole = r.cpu;
    };
    auto theirsonce = [&] {
      if (theirs.empty()) return;
      childrun p = run(theirs, {o.peer, file});
      if (p.status == 0) b = p.cpu;
    };
    auto refonce = [&] {
      if (ref.empty()) return;
      childrun r = runorvane(o.reference, ref, {"-NEF", file});
      if (r.status == 0) c = figure(r.out, "Delaunay seconds:  ");
    };
    if (i % 2 == 0) {
      mineonce(), theirsonce(), refonce();
    } else {
      refonce(), theirsonce(), mineonce();
    }
    t.push_back(a);
    cpu.push_back(whole);
    if (!theirs.empty()) tp.push_back(b), pairratio(vspeer, whole, b);
    if (!ref.empty()) tr.push_back(c), pairratio(vsref, a, c);
  }
  std::printf("%s: orvane %.3f s (Delaunay stage), %.3f s (whole process)", name.c_str(), median(t), median(cpu));
  if (!tp.empty()) std::printf(", peer %.3f s (whole process)", median(tp));
  if (!tr.empty()) std::printf(", reference %.3f s (Delaunay stage)", median(tr));
  std::printf(" (medians of %d; processor time)\n", o.runs);
  printratio("orvane / peer, whole processes", vspeer);
  printratio("orvane / reference, Delaunay stage", vsref);
  return median(t);
}

// The files EXTS of BASE written by orvane and by the reference in their
// directories, byte for byte without the trailer; removes them.
bool sameoutputs(const std::string &mine, const std::string &ref, const std::string &base,
                 const std::vector<const char *> &exts) {
  bool same = true;
  for (const char *ext : exts) {
    std::string x = withouttrailer(readall(mine + "/" + base + ext));
    std::string y = withouttrailer(readall(ref + "/" + base + ext));
    same = same && !x.empty() && x == y;
    std::remove((mine + "/" + base + ext).c_str());
    std::remove((ref + "/" + base + ext).c_str());
  }
  return same;
}

// The output of a run with its timing figures cut off, for comparing runs.
std::string withouttimes(const std::string &text) {
  std::string kept;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    size_t at = line.find("seconds:");
    kept += (at == std::string::npos ? line : line.substr(0, at)) + "\n";
  }
  return kept;
}

// One PLC case: orvane SWITCHES on FILE, RUNS times, in turns with the
// reference when there is one. Prints the median processor time of the
// whole process and of the figure KEY (when not null), the peak memory per
// UNIT (when UNITS > 0), the pairwise ratios to the reference and whether
// the files and messages are identical. Returns orvane's median of KEY (or
// of the whole process) over the last run's "Mesh points" when PERPOINT.
double plccase(const options &o, const std::string &label, const std::string &file, const std::string &sw,
               const char *key, double units, const char *unitname, bool perpoint) {
  const std::string base = file.substr(0, file.find('.')) + ".1";
  std::string mine = setdir(o, "orvane", file);
  std::string ref = !o.reference.empty() ? setdir(o, "reference", file) : "";
  std::vector<double> whole, stage, peak, rwhole, rstage, rpeak, vswhole, vsstage, vspeak;
  double points = -1;
  bool same = true;
  for (int i = 0; i < o.runs; i++) {
    childrun a, c;
    auto mineonce = [&] { a = runorvane(o.orvane, mine, {sw, file}); };
    auto refonce = [&] {
      if (!ref.empty()) c = runorvane(o.reference, ref, {sw, file});
    };
    if (i % 2 == 0) {
      mineonce(), refonce();
    } else {
      refonce(), mineonce();
    }
    if (a.status != 0) continue;
    points = figure(a.out, "Mesh points: ");
    const double sa = key != nullptr ? figure(a.out, key) : a.cpu;
    whole.push_back(a.cpu), stage.push_back(sa), peak.push_back(a.peakkb * 1024.0);
    if (!ref.empty() && c.status == 0) {
      const double sc = key != nullptr ? figure(c.out, key) : c.cpu;
      rwhole.push_back(c.cpu), rstage.push_back(sc), rpeak.push_back(c.peakkb * 1024.0);
      pairratio(vswhole, a.cpu, c.cpu), pairratio(vsstage, sa, sc);
      pairratio(vspeak, a.peakkb, c.peakkb);
      same = same && withouttimes(a.out) == withouttimes(c.out);
    }
    if (!ref.empty() && i == 0) {
      same = sameoutputs(mine, ref, base, {".node", ".ele", ".face", ".edge"}) && same;
    }
  }
  if (whole.empty()) return -1;
  std::printf("%s: orvane %.3f s whole process", label.c_str(), median(whole));
  if (key != nullptr) std::printf(", %s %.3f s", key, median(stage));
  std::printf(", %.0f mesh points, peak %.0f KB", points, median(peak) / 1024);
  if (units > 0) std::printf(" = %.0f bytes per %s", median(peak) / units, unitname);
  if (perpoint && key != nullptr) std::printf(", %.3g s per output vertex", median(stage) / points);
  std::printf(" (medians of %d; processor time)\n", o.runs);
  if (!ref.empty()) {
    std::printf("  reference: %.3f s whole process", median(rwhole));
    if (key != nullptr) std::printf(", %s %.3f s", key, median(rstage));
    std::printf(", peak %.0f KB\n", median(rpeak) / 1024);
    printratio("orvane / reference, whole process", vswhole);
    if (key != nullptr) printratio("orvane / reference, stage", vsstage);
    printratio("orvane / reference, peak memory", vspeak);
    std::printf("  files and messages against the reference: %s\n", same ? "identical" : "DIFFERENT");
  }
  const double s = median(stage);
  return perpoint && points > 0 ? s / points : s;
}

// -p on a bumpy sphere of 12 * 92^2 = 101,568 triangles.
void surfacecase(const options &o) {
  const int k = 92;
  writefile(o.dir + "/surface.off", surfacegen::bumpysphere(k));
  plccase(o, "surface -p", "surface.off", "-p", nullptr, 12.0 * k * k, "input triangle", false);
}

// -pq on a bumpy sphere of 12 * 40^2 = 19,200 triangles.
void qualitycase(const options &o) {
  const int k = 40;
  writefile(o.dir + "/quality.off", surfacegen::bumpysphere(k));
  plccase(o, "quality -pq", "quality.off", "-pq", "Refinement seconds:  ", 12.0 * k * k, "input triangle",
          false);
}

// -pqa on the unit cube, with volume bounds that give about 10^5 and 10^6
// vertices: the refinement time per output vertex should not grow.
void refinecase(const options &o) {
  writefile(o.dir + "/cube.poly", surfacegen::unitcube());
  const double small = plccase(o, "refine -pqa3.6e-6", "cube.poly", "-pqa3.6e-6", "Refinement seconds:  ", 0,
                               "", true);
  const double large = plccase(o, "refine -pqa3.6e-7", "cube.poly", "-pqa3.6e-7", "Refinement seconds:  ", 0,
                               "", true);
  std::printf("refine: seconds per output vertex at ~10^6 / at ~10^5: %.3g / %.3g = %.2fx (target <= 1)\n",
              large, small, large / small);
}

// The .ele and .neigh of orvane and the reference, byte for byte.
void compareset(const options &o, const std::string &name) {
  if (o.reference.empty()) return;
  const std::string file = name + ".node";
  std::string mine = setdir(o, "orvane", file), ref = setdir(o, "reference", file);
  childrun a = run(mine, {o.orvane, "-QnNF", file});
  childrun b = run(ref, {o.reference, "-QnNF", file});
  bool same = a.status == 0 && b.status == 0 && a.out == b.out;
  same = sameoutputs(mine, ref, name + ".1", {".ele", ".neigh"}) && same;
  std::printf("  .ele and .neigh against the reference: %s\n", same ? "identical" : "DIFFERENT");
}

void usage() {
  std::printf("delaunay_bench [-n RUNS] [-p PEER] [-o ORVANE] [-r REFERENCE] [-d DIR] "
              "[random|lattice|sphere|growth|memory|surface|quality|refine ...]\n");
  std::exit(1);
}

}  // namespace

int main(int argc, char **argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known
  options o;
  std::string self = argv[0];
  o.orvane = self.substr(0, self.find_last_of('/') + 1) + "orvane";
  std::vector<std::string> sets;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a.size() == 2 && a[0] == '-' && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "-n") o.runs = std::max(1, std::atoi(v.c_str()));
      else if (a == "-p") o.peer = v;
      else if (a == "-o") o.orvane = v;
      else if (a == "-r") o.reference = v;
      else if (a == "-d") o.dir = v;
      else usage();
    } else if (a == "random" || a == "lattice" || a == "sphere" || a == "growth" || a == "memory" ||
               a == "surface" || a == "quality" || a == "refine") {
      sets.push_back(a);
    } else {
      usage();
    }
  }
  if (sets.empty()) sets = {"random", "lattice", "sphere", "growth", "memory"};
  o.orvane = absolute(o.orvane);
  o.reference = absolute(o.reference);
  o.peer = absolute(o.peer);
  o.dir = absolute(o.dir);
  mkdir(o.dir.c_str(), 0755);
  if (o.peer != "-" && access(o.peer.c_str(), X_OK) != 0) {
    std::printf("peer %s is missing (or not executable): no peer figures\n", o.peer.c_str());
    o.peer = "-";
  }

  auto has = [&](const char *s) { return std::find(sets.begin(), sets.end(), s) != sets.end(); };
  auto make = [&](const pointset &s) { writenodes(o.dir + "/" + s.name + ".node", s.xyz); };
  if (has("random") || has("memory")) make(cube("random", 1000000, 1));
  // First, while nothing else runs: the peak of one quiet run.
  if (has("memory")) {
    std::string d = setdir(o, "orvane", "random.node");
    childrun r = run(d, {o.orvane, "-Q", "random.node"});
    std::printf("memory: peak RSS of orvane -Q on 10^6 points: %ld KB = %.0f bytes per point "
                "(target <= 800)\n",
                r.peakkb, r.peakkb * 1024.0 / 1e6);
    for (const char *ext : {".1.node", ".1.ele", ".1.face"}) std::remove((d + "/random" + ext).c_str());
  }
  if (has("random")) {
    timeset(o, "random");
    compareset(o, "random");
  }
  if (has("lattice")) {
    make(lattice(100));
    timeset(o, "lattice");
    compareset(o, "lattice");
  }
  if (has("sphere")) {
    make(sphere(100000, 5));
    timeset(o, "sphere");
    compareset(o, "sphere");
  }
  if (has("growth")) {
    make(cube("small", 200000, 2));
    make(cube("large", 800000, 3));
    options quiet = o;
    quiet.peer = "-";
    double t2 = timeset(quiet, "small"), t8 = timeset(quiet, "large");
    std::printf("growth: 8*10^5 / 2*10^5 points: %.3f / %.3f = %.2fx (target <= 4.5)\n", t8, t2,
                t8 / t2);
    compareset(o, "small");
    compareset(o, "large");
  }
  if (has("surface")) surfacecase(o);
  if (has("quality")) qualitycase(o);
  if (has("refine")) refinecase(o);
  return 0;
}
