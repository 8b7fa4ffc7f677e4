#!/usr/bin/env bash
# The Debian package: package_test.sh BUILD_DIR X11_TEST GRAB_WINDOW SHOT.png
# Builds it with CPack from the build folder, has lintian check it (no
# error allowed), lists what it must hold, unpacks it with dpkg-deb -x and
# starts the unpacked program under Xvfb through the X11 window test, which
# also matches the window's class against the packaged desktop entry.
#
# With TESSARON_DEB set (CI: `make package` has just built and linted
# build-package's deb), that package is checked instead, neither packed nor
# linted a second time.
set -euo pipefail

build=$1 x11_test=$2 grab=$3 shot=$4
tools=(dpkg-deb Xvfb)
[[ -n "${TESSARON_DEB+set}" ]] || tools+=(cpack dpkg-shlibdeps file lintian)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup.sh test installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [[ -n "${TESSARON_DEB+set}" ]]; then
  deb=$TESSARON_DEB
  [[ -f "$deb" ]] || { echo "FAIL: TESSARON_DEB names no package: '$deb' (make package builds one)"; exit 1; }
  echo "package: $deb, $(stat -c %s "$deb") bytes (built and linted by make package)"
else
  cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
  deb=$(ls "$work"/out/*.deb)
  echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
  # lintian exits non-zero on an error (its default --fail-on).
  if lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
    echo "ok: lintian, no error"
  else
    fail "lintian"
  fi
  sed 's/^/  lintian: /' "$work/lintian.log"
fi
dpkg-deb -f "$deb" Package Version Depends Recommends

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/tessaron usr/share/applications/dursoma.desktop \
  usr/share/icons/hicolor/scalable/apps/dursoma.svg usr/share/icons/hicolor/48x48/apps/dursoma.png \
  usr/share/man/man1/tessaron.1.gz usr/share/doc/tessaron/copyright usr/share/doc/tessaron/changelog.gz \
  usr/bin/tessaron-calc usr/share/man/man1/tessaron-calc.1.gz; do
  [[ -f "$work/root/$file" ]] || fail "the package holds no $file"
done
# The command line from the package answers without a display, with the
# window's flow for the window's start-up column and viscosity.
calc_out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/tessaron-calc" --format csv \
  --viscosity compatible) ||
  fail "the packaged tessaron-calc failed"
[[ "$calc_out" == *",2.6258398240378344,"* ]] || fail "the packaged tessaron-calc printed: $calc_out"
echo "ok: tessaron-calc"
ls "$work"/root/usr/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "the package holds no metainfo"

bash "$x11_test" "$work/root/usr/bin/tessaron" "$grab" "$shot" \
  "$work/root/usr/share/applications/dursoma.desktop" || fail "the unpacked program"
(( failures == 0 ))
