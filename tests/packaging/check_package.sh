#!/usr/bin/env bash
# check_package.sh BUILD_DIR SOURCE_DIR [--bench]
# With --bench it then measures the cold start to the login page's first
# frame, installed program against build folder (medians of 5 starts each).
set -euo pipefail
build=$1
source=$2
bench=${3:-}
work=$(mktemp -d)
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack --config CPackConfig.cmake -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
version=${KORRIVANTO_VERSION:?the project version, set by CTest}
driver_deb=$work/out/korrivanto_${version}_amd64.deb
demo_deb=$work/out/korrivanto-demo_${version}_amd64.deb
[ -f "$driver_deb" ] || { ls "$work/out"; fail "no korrivanto_${version}_amd64.deb"; }
[ -f "$demo_deb" ] || fail "no korrivanto-demo_${version}_amd64.deb"

# Libraries computed by dpkg-shlibdeps, plus every QML module the front end imports.
depends=$(dpkg-deb -f "$driver_deb" Depends)
echo "Depends: $depends"
has_depend() { grep -Eq "[ ,|]$1( \([^)]*\))?[ ,|]" <<<", $depends,"; }
has_depend libqt5quick5 || fail "no library dependency computed (libqt5quick5)"
has_depend libqt5multimedia5 || fail "no library dependency computed (libqt5multimedia5)"
qml_dir=$(qmake -query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt5/qml)
imports=$(grep -rhoE '^\s*import [A-Z][A-Za-z0-9_.]* [0-9]+' "$source/qml" "$source/components" |
  sed -E 's/^\s*import //' | sort -u)
[ -n "$imports" ] || fail "no QML import found in the sources"
while read -r uri version; do
  path=${uri//.//}
  major=${version%%.*}
  qmldir=""
  for candidate in "$qml_dir/$path.$major/qmldir" "$qml_dir/$path/qmldir"; do
    [ -f "$candidate" ] && { qmldir=$candidate; break; }
  done
  [ -n "$qmldir" ] || continue # a module of the program itself, or a phone-only one
  owner=$(dpkg -S "$qmldir" | cut -d: -f1)
  has_depend "$owner" || fail "import $uri comes from $owner, which the package does not depend on"
done <<<"$imports"

# No server in the driver's package; the demo package has both.
driver_files=$(dpkg-deb -c "$driver_deb")
demo_files=$(dpkg-deb -c "$demo_deb")
! grep -q 'korrivanto-dispatch\|korrivanto-radio-relay' <<<"$driver_files" ||
  fail "the driver's package carries a server"
grep -q './usr/bin/korrivanto-dispatch$' <<<"$demo_files" || fail "no dispatch server in the demo package"
grep -q './usr/bin/korrivanto-radio-relay$' <<<"$demo_files" || fail "no radio relay in the demo package"

root=$work/root
dpkg -x "$driver_deb" "$root"
[ -x "$root/usr/bin/korrivanto" ] || fail "no /usr/bin/korrivanto"
app_id=fr.korrivanto.Korrivanto
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metadata do not validate"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  file "$icon" | grep -q "$size x $size" || fail "the ${size}px icon is $(file -b "$icon")"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"

# Starts a program offscreen with the system's QML modules only, until the
# login page's first frame; prints the milliseconds it took.
start_until_login() {
  local binary=$1 log=$work/program.log
  rm -rf "$work/home" && mkdir -p "$work/home"
  local begin end
  begin=$(date +%s%N)
  env -u QML2_IMPORT_PATH -u QML_IMPORT_PATH -u QT_PLUGIN_PATH -u LD_LIBRARY_PATH \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_CACHE_HOME="$work/home/cache" \
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QT_LOGGING_RULES="qml.debug=true" \
    "$binary" >"$log" 2>&1 &
  program_pid=$!
  for _ in $(seq 1 3000); do
    grep -q "page shown: Login" "$log" && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.01
  done
  end=$(date +%s%N)
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  grep -q "page shown: Login" "$log" || { cat "$log" >&2; fail "$binary did not show the login page"; }
  if grep -E "is not installed|module .* not installed|Cannot load library|plugin .* not found" "$log" >&2; then
    fail "$binary misses a module"
  fi
  echo $(((end - begin) / 1000000))
}

# The installed program, offscreen, with the system's QML modules only.
start_until_login "$root/usr/bin/korrivanto" >/dev/null
echo "PASS: packages built, unpacked and started"

if [ "$bench" = "--bench" ]; then
  median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  installed=$(for _ in 1 2 3 4 5; do start_until_login "$root/usr/bin/korrivanto"; done | median)
  built=$(for _ in 1 2 3 4 5; do start_until_login "$build/korrivanto"; done | median)
  echo "cold start to the login page: installed package median ${installed} ms, build folder median ${built} ms"
fi
