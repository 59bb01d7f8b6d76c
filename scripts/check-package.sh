#!/usr/bin/env bash
# Checks the Debian package of a built tree: builds it with CPack, lists it,
# runs lintian (no error allowed), extracts it with dpkg -x and downloads the
# demo account with the extracted kestrel-cli from the demo server.
#   bash scripts/check-package.sh [BUILD_DIR]     (default: build)
# The test command runs it as CTest's package_deb with --if-requested: then it
# is skipped unless KESTREL_PACKAGE_TEST=1.
set -euo pipefail
skip() { echo "check-package: skipped: $*"; exit 77; }
fail() { echo "check-package: $*" >&2; exit 1; }
if [ "${1:-}" = --if-requested ]; then
    shift
    [ "${KESTREL_PACKAGE_TEST:-0}" = 1 ] || skip "set KESTREL_PACKAGE_TEST=1 to build and check the package"
fi
build=$(realpath "${1:-build}")
grep -q '^KESTREL_SANITIZE:STRING=$' "$build/CMakeCache.txt" || skip "a sanitizer build is not packaged"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh installs it)"
done

work=$(mktemp -d)
# shellcheck source=scripts/demo-server.sh
source "$(dirname "$0")/demo-server.sh"
cleanup() {
    demo_server_stop
    rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
echo "check-package: building kestrel $version for $arch"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/kestrel_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work/out" >&2; fail "no kestrel_${version}_${arch}.deb"; }

dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" | tee "$work/contents"
control=$(dpkg-deb --field "$deb")
for field in Package Version Architecture Maintainer Depends Description; do
    grep -q "^$field: ." <<<"$control" || fail "no $field field"
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libqt6core6 libqt6widgets6 libcurl4 zlib1g; do
    grep -q "$library" <<<"$depends" || fail "Depends names no $library (dpkg-shlibdeps): $depends"
done
# Only what is installed: the two programs and the files beside them, no test,
# demo server, library, CMake file or path of the build folder.
paths=$(awk '{print $6}' "$work/contents" | grep -v '/$')
unexpected=$(grep -v -E '^\./usr/(bin/kestrel(-cli)?|share/(applications|metainfo|icons/hicolor|man/man1|bash-completion/completions|doc/kestrel)/.+)$' <<<"$paths" || true)
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"
grep -q '^\./usr/bin/kestrel-cli$' <<<"$paths" || fail "no usr/bin/kestrel-cli"
mkdir "$work/root"
dpkg -x "$deb" "$work/root"
if grep -r -l -a -F "$build" "$work/root" >"$work/leaks"; then
    fail "files name the build folder: $(xargs <"$work/leaks")"
fi

echo "check-package: lintian"
lintian --fail-on error --display-info "$deb" || fail "lintian found errors"

cli="$work/root/usr/bin/kestrel-cli"
[ "$("$cli" --version)" = "kestrel-cli $version" ] || fail "the packaged kestrel-cli --version"
demo_server_start "$build/bin/kestrel-demo-server" "$work" || fail "the demo server did not start"
host=$demo_host
mkdir "$work/profile" "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" no_proxy=127.0.0.1,localhost \
    "$cli" --profile "$work/profile" --save "$work/save" --web-host "$host" --photo-host "$host" \
    --quiet http://www.instagram.com/kestrel_demo || fail "the packaged kestrel-cli failed ($?)"
pictures=$(find "$work/save/kestrel_demo" -maxdepth 1 -type f -name '*.jpg' | wc -l)
[ "$pictures" -eq 36 ] || fail "downloaded $pictures pictures of the demo account, not 36"
echo "check-package: ok: kestrel_${version}_${arch}.deb"
