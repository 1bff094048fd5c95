#!/usr/bin/env bash
# check_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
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
driver_deb=$work/out/korrivanto_1.59_amd64.deb
demo_deb=$work/out/korrivanto-demo_1.59_amd64.deb
[ -f "$driver_deb" ] || { ls "$work/out"; fail "no korrivanto_1.59_amd64.deb"; }
[ -f "$demo_deb" ] || fail "no korrivanto-demo_1.59_amd64.deb"

# Libraries computed by dpkg-shlibdeps, plus every QML module the front end imports.
depends=$(dpkg-deb -f "$driver_deb" Depends)
echo "Depends: $depends"
has_depend() { echo ", $depends," | grep -Eq "[ ,]$1( \([^)]*\))?,"; }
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
! echo "$driver_files" | grep -q 'korrivanto-dispatch\|korrivanto-radio-relay' ||
  fail "the driver's package carries a server"
dpkg-deb -c "$demo_deb" | grep -q './usr/bin/korrivanto-dispatch$' || fail "no dispatch server in the demo package"
dpkg-deb -c "$demo_deb" | grep -q './usr/bin/korrivanto-radio-relay$' || fail "no radio relay in the demo package"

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

# The installed program, offscreen, with the system's QML modules only.
log=$work/program.log
env -u QML2_IMPORT_PATH -u QML_IMPORT_PATH -u QT_PLUGIN_PATH -u LD_LIBRARY_PATH \
  QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QT_LOGGING_RULES="qml.debug=true" \
  "$root/usr/bin/korrivanto" >"$log" 2>&1 &
program_pid=$!
for _ in $(seq 1 300); do
  grep -q "page shown: Login" "$log" && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "page shown: Login" "$log" || { cat "$log"; fail "the installed program did not show the login page"; }
if grep -E "is not installed|module .* not installed|Cannot load library|plugin .* not found" "$log"; then
  fail "the installed program misses a module"
fi
echo "PASS: packages built, unpacked and started"
