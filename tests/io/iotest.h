// iotest.h: support for the reader and writer tests of the container: a
// temporary directory of fixture files, captured standard output, and fatal
// reader paths run in a child process with their output kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "harness.h"

namespace iotest {

// A fresh directory; base(name) is the path of a base name inside it.
struct fixturedir {
  std::string dir = harness::tempdir();
  std::string base(const std::string &name) const { return dir + "/" + name; }
  void write(const std::string &name, const std::string &text) const {
    harness::writefile(dir, name, text);
  }
  std::string read(const std::string &name) const { return harness::readfile(dir, name); }
};

// Runs F with standard output captured and returns what it printed.
inline std::string captured(const std::function<void()> &f) {
  testing::internal::CaptureStdout();
  f();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Runs F in a child process that must end with exit status CODE; returns
// what the child printed on standard output.
inline std::string fatal(const std::function<void()> &f, int code) {
  std::string path = harness::tempdir() + "/stdout";
  EXPECT_EXIT(
      {
        if (freopen(path.c_str(), "w", stdout) == nullptr) std::abort();
        f();
      },
      ::testing::ExitedWithCode(code), "");
  FILE *in = fopen(path.c_str(), "r");
  std::string text;
  if (in != nullptr) {
    int c;
    while ((c = getc(in)) != EOF) text += (char)c;
    fclose(in);
  }
  return text;
}

}  // namespace iotest
