// harness.cpp: the end-to-end runner of harness.h, and the listener that
// removes the temporary directories of passing tests.

#include "harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace harness {

namespace {

// Directories made since the current test (or the program) began. A passing
// test leaves nothing behind; a failing one keeps its directories for
// inspection and says where they are.
std::vector<std::string> &ownedirs() {
  // Built at the first call, so the list is ready even for a directory made before main runs.
  static std::vector<std::string> dirs;
  return dirs;
}

void settledirs(bool passed) {
  for (const std::string &d : ownedirs()) {
    if (passed) {
      // With an error code, a failed removal is ignored instead of throwing out of the listener.
      std::error_code ec;
      fs::remove_all(d, ec);
    } else {
      std::printf("Kept the temporary directory of the failed test: %s\n", d.c_str());
    }
  }
  // Emptied so that the next test does not settle these directories again.
  ownedirs().clear();
}

// Settles directories after each test, and once more at the end of the program for those made
// outside a test. Asking for "not failed" means a skipped test also has its directories removed.
class dircleaner : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo &info) override {
    settledirs(!info.result()->Failed());
  }
  void OnTestProgramEnd(const ::testing::UnitTest &unit) override {
    settledirs(unit.Passed());
  }
};

// Registered before main runs; the listener list owns the object.
const bool dircleanerregistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new dircleaner);
  return true;
}();

}  // namespace

std::string tempdir() {
  std::string pattern = (fs::temp_directory_path() / "orvane-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer with a terminating
  // null.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char *made = mkdtemp(buf.data());
  if (made == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  ownedirs().push_back(made);
  return made;
}

void writefile(const std::string &dir, const std::string &name, const std::string &text) {
  std::ofstream f(fs::path(dir) / name, std::ios::binary);
  f << text;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readfile(const std::string &dir, const std::string &name) {
  std::ifstream f(fs::path(dir) / name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool fileexists(const std::string &dir, const std::string &name) {
  return fs::exists(fs::path(dir) / name);
}

std::vector<std::string> listfiles(const std::string &dir) {
  std::vector<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order; sorting makes results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

runresult runorvane(const std::string &dir, const std::string &args) { return runorvanelimited(dir, args, 0); }

runresult runorvanelimited(const std::string &dir, const std::string &args, long kilobytes) {
  // Lies in the run's own directory, so it must be deleted before returning or listfiles would
  // report it.
  std::string outfile = (fs::path(dir) / ".orvane-output").string();
  // For 500000 this gives "ulimit -v 500000 && ": the limit holds for this shell alone, and orvane
  // does not start if it cannot be set.
  std::string limit = kilobytes > 0 ? "ulimit -v " + std::to_string(kilobytes) + " && " : "";
  std::string cmd = "cd '" + dir + "' && " + limit + "'" ORVANE_BIN "' " + args + " </dev/null >'" + outfile + "' 2>&1";
  int raw = std::system(cmd.c_str());
  runresult r;
  // The exit code is meaningful only after a normal exit; a failed system call also gives -1.
  r.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
  r.out = readfile(dir, ".orvane-output");
  fs::remove(outfile);
  return r;
}

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> v;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      v.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  // Keeps a last line without a line end: "a\n\nb" gives "a", "" and "b", while "a\n" gives just
  // "a".
  if (!cur.empty()) v.push_back(cur);
  return v;
}

}  // namespace harness
