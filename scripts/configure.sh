#!/usr/bin/env bash
# Configures the one build folder that ./run and ./test share.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORRIVANTO_WERROR=ON >/dev/null
fi
