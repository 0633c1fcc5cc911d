#!/bin/sh
# buildreference.sh COMMIT [DIR]: builds the orvane binary of COMMIT with that
# commit's release preset, from a clean export of it into DIR (default
# /tmp/orvane_reference/COMMIT), and prints the binary's path; a binary
# already built there is reused. For delaunay_bench -r.
set -e
repo=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$repo" rev-parse --short "$1")
dir=${2:-/tmp/orvane_reference/$commit}
if [ ! -x "$dir/build/release/orvane" ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  git -C "$repo" archive "$commit" | tar -x -C "$dir"
  (cd "$dir" && cmake --preset release -DORVANE_TESTS=OFF >/dev/null &&
     cmake --build --preset release -j4 --target orvane >/dev/null)
fi
echo "$dir/build/release/orvane"
