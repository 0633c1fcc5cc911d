// harness.h: end-to-end test support. Runs the built orvane binary in a fresh
// temporary directory on small input files and returns its exit status and output.
// Each test owns its directories; nothing here touches the source tree. The
// directories a test made are removed when it passes and kept, and named in
// the test's output, when it fails.
#pragma once

#include <string>
#include <vector>

namespace harness {

struct runresult {
  int status;        // exit status of orvane, or -1 if it did not exit normally
  std::string out;   // standard output and standard error, interleaved
};

// A fresh, empty directory under the system's temporary directory, owned by
// the running test (or, outside any test, by the test program).
std::string tempdir();

void writefile(const std::string &dir, const std::string &name, const std::string &text);
std::string readfile(const std::string &dir, const std::string &name);
bool fileexists(const std::string &dir, const std::string &name);
std::vector<std::string> listfiles(const std::string &dir);  // sorted names

// Runs "orvane ARGS" with DIR as working directory and no standard input.
// ARGS is passed to the shell as written, so quote names that need it.
runresult runorvane(const std::string &dir, const std::string &args);
// As runorvane(), with the run's address space limited to KILOBYTES (the
// shell's ulimit -v), so that its allocations fail beyond that.
runresult runorvanelimited(const std::string &dir, const std::string &args, long kilobytes);

// Splits text into lines without their line ends.
std::vector<std::string> lines(const std::string &text);

}  // namespace harness
