#!/usr/bin/env bash
# Fails when a C++ file of the project does not follow .clang-format.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    rewrite the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(find core api workers radio healthcard bridge app components server tests \
  \( -name '*.cpp' -o -name '*.h' \) -print0)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
fi
