#!/usr/bin/env bash
# Runs a test program in a real X window: a private Xvfb (1280×1024, as a
# driver's desktop), the xcb platform and the default (OpenGL) scene graph.
#   run-under-xvfb.sh PROGRAM [ARGS...]
set -uo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb, in scripts/packages.txt)" >&2
  exit 77
fi
# Xvfb picks a free display number and writes it to fd 3 once it is ready.
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$number"' EXIT
display=""
for _ in $(seq 1 100); do
  display=$(tr -d '[:space:]' <"$number")
  [ -n "$display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset QT_QUICK_BACKEND
"$@"
