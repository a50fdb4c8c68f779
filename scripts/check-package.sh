#!/bin/sh
# Makes the Debian package in a build tree and checks it: scripts/check-package.sh BUILD_DIR
# The tree is brought up to date first, so the package holds what the sources say. Lintian runs
# when it is installed; its errors fail the check, its warnings and notes are only shown.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
dir=$1
top=$(cd "$(dirname "$0")/.." && pwd)

fail() {
    echo "check-package: FAILED: $*" >&2
    exit 1
}

[ -f "$dir/CPackConfig.cmake" ] || fail "$dir is not a configured build tree (run scripts/build.sh $dir first)"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$dir" >/dev/null || fail "the build in $dir does not succeed"
rm -f "$dir"/corvane_*.deb
(cd "$dir" && cpack -G DEB) >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB did not make a package"
}
set -- "$dir"/corvane_*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    fail "cpack made no single corvane_*.deb in $dir"
fi
deb=$1

# The files, without the leading "." of dpkg-deb's listing.
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$work/files"
missing=""
for file in /usr/bin/corvane /usr/bin/corvane-sim /usr/bin/corvane-settings \
    /usr/share/applications/corvane.desktop /usr/share/icons/hicolor/scalable/apps/corvane.svg \
    /usr/lib/systemd/system/corvane-headless.service /usr/share/doc/corvane/copyright \
    /usr/share/doc/corvane/changelog.gz; do
    grep -qx "$file" "$work/files" || missing="$missing $file"
done
[ -z "$missing" ] || fail "the package lacks:$missing"

programs=$(grep '^/usr/bin/.' "$work/files" | sort | tr '\n' ' ')
[ "$programs" = "/usr/bin/corvane /usr/bin/corvane-settings /usr/bin/corvane-sim " ] ||
    fail "/usr/bin should hold the three programs only, not: $programs"
if grep -E '\.(a|o)$|_tests$|_bench$|/include/' "$work/files" >"$work/stray"; then
    fail "the package holds build products that are not for installing: $(tr '\n' ' ' <"$work/stray")"
fi

# The control fields: the version the changelog names, and libraries found by dpkg-shlibdeps.
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(sed -n '1s/^corvane (\([^)]*\)).*/\1/p' "$top/packaging/debian/changelog")
[ "$version" = "$changelog_version" ] ||
    fail "the package is version $version, but packaging/debian/changelog begins with ${changelog_version:-no entry}"
[ "$(dpkg-deb -f "$deb" Package)" = corvane ] || fail "the package is not named corvane"
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
    *libqt6widgets6*libsqlite3-0*) ;;
    *) fail "Depends lacks the libraries the programs link to: $depends" ;;
esac
# The controller tells systemd it is ready and alive through libsystemd.
case $depends in
    *libsystemd0*) ;;
    *) fail "Depends lacks libsystemd0, which the controller links to: $depends" ;;
esac

# The maintainer scripts: present, executable, valid sh, and never starting the service.
dpkg-deb -e "$deb" "$work/control"
for script in postinst prerm postrm; do
    [ -x "$work/control/$script" ] || fail "the package has no executable $script"
    sh -n "$work/control/$script" || fail "$script is not valid sh"
done
if grep -v '^[[:space:]]*#' "$work/control/postinst" |
    grep -E 'systemctl[^#]*(enable|start)|deb-systemd-invoke[^#]*start|deb-systemd-helper[^#]*enable' >"$work/starts"; then
    fail "postinst enables or starts the service: $(cat "$work/starts")"
fi

dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/lib/systemd/system/corvane-headless.service >"$work/unit"
grep -qx 'ExecStart=/usr/bin/corvane --headless' "$work/unit" || fail "the unit does not run /usr/bin/corvane --headless"
grep -qx 'Type=notify' "$work/unit" && grep -qE '^WatchdogSec=[1-9]' "$work/unit" ||
    fail "the unit does not let the controller tell systemd it is ready and alive (Type=notify, WatchdogSec=)"

lintian_summary="not installed, skipped (apt-get install lintian)"
if command -v lintian >/dev/null 2>&1; then
    # Lintian says so when run as root; that is no finding about the package.
    status=0
    lintian --fail-on error "$deb" >"$work/lintian" 2>"$work/lintian.err" || status=$?
    cat "$work/lintian"
    grep -v 'running with root privileges is not recommended' "$work/lintian.err" >&2 || true
    errors=$(grep -c '^E:' "$work/lintian" || true)
    warnings=$(grep -c '^W:' "$work/lintian" || true)
    [ "$errors" -eq 0 ] || fail "lintian reports $errors error(s)"
    [ "$status" -eq 0 ] || fail "lintian stopped with status $status"
    lintian_summary="no errors, $warnings warning(s)"
fi

echo "check-package: $(basename "$deb") ($(dpkg-deb -f "$deb" Installed-Size) KiB installed)"
echo "  files:        $(grep -vc '/$' "$work/files") files, the three programs in /usr/bin"
echo "  depends:      $depends"
echo "  scripts:      postinst, prerm, postrm"
echo "  lintian:      $lintian_summary"
echo "check-package: OK"
