#!/usr/bin/env bash
# Checks the sources: every tracked C++ file is as clang-format lays it out (.clang-format), and
# clang-tidy (.clang-tidy) finds nothing in the project's own translation units, as the ci preset
# compiles them. Run by scripts/test; runs alone too.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

korvanta_install_missing
cd "$KORVANTA_ROOT"

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "clang-format: every tracked C++ file is clean"

# The ci preset writes compile_commands.json; the files under build/ (moc's and the other generated
# ones) are not ours to check. run-clang-tidy echoes each command line, which says nothing.
cmake --preset ci >/dev/null
run-clang-tidy -quiet -p build/ci -j "$CMAKE_BUILD_PARALLEL_LEVEL" "^$KORVANTA_ROOT/(src|tests|tools|bench)/" 2>&1 |
  sed -e '/^clang-tidy/d' -e '/ warnings\{0,1\} generated\.$/d'
echo "clang-tidy: no finding"
