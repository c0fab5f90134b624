#!/bin/sh
# Checks the Debian package that `make package` built in BUILD (default build/):
# its files, lintian, the desktop entry, the AppStream metadata and the manual
# page; then installs it for real, runs the installed program as root from
# another folder, and removes it again, leaving none of its files behind.
# Installing needs root. On a machine where a Tavlen package is installed
# already (someone's own desktop) the install round trip would replace it and
# then remove it, so there the program is run from the unpacked package instead
# and the installed one is left as it was.
set -eu
build=$(cd "${1:-build}" && pwd)
start=$(date +%s)
step() { echo "== $*"; }
fail() {
    echo "package-check: $*" >&2
    exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/tavlen_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: run make package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
# The graphs window needs Qt Charts at run time: the package must pull its library in.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6charts6' || fail "the package does not depend on libqt6charts6"

tmp=$(mktemp -d /tmp/tavlen-package-check.XXXXXX)
installed=no
cleanup() {
    [ "$installed" = yes ] && dpkg -r tavlen >/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Two checks at once would fight over dpkg's lock and over /usr/bin/tavlen.
exec 9>/tmp/tavlen-package-check.lock
flock 9

step "files of $deb ($(stat -c %s "$deb") bytes)"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$tmp/files"
cat "$tmp/files"
{
    echo /usr/bin/tavlen
    echo /usr/share/applications/tavlen.desktop
    echo /usr/share/doc/tavlen/README.md
    echo /usr/share/doc/tavlen/changelog.gz
    echo /usr/share/doc/tavlen/copyright
    for size in 16 22 24 32 48 64 128 256; do
        echo "/usr/share/icons/hicolor/${size}x${size}/apps/tavlen.png"
    done
    echo /usr/share/icons/hicolor/scalable/apps/tavlen.svg
    echo /usr/share/man/man1/tavlen.1.gz
    echo /usr/share/mime/packages/tavlen.xml
    echo /usr/share/metainfo/example.tavlen.Tavlen.metainfo.xml
} | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/files" || fail "the package's files are not the expected ones"
dpkg-deb -x "$deb" "$tmp/root"

step "lintian"
# Errors and warnings fail; the info tags are shown for the record.
lintian --display-info --pedantic --fail-on error,warning "$deb" ||
    fail "lintian found errors or warnings"

step "desktop-file-validate"
desktop-file-validate "$tmp/root/usr/share/applications/tavlen.desktop" >"$tmp/desktop" 2>&1 || true
cat "$tmp/desktop"
[ ! -s "$tmp/desktop" ] || fail "the desktop entry is not clean"

step "appstreamcli validate"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/"*.metainfo.xml ||
    fail "the AppStream metadata has errors"

step "manual page"
page="$tmp/root/usr/share/man/man1/tavlen.1.gz"
MANWIDTH=80 man --warnings -l "$page" >"$tmp/man.txt" 2>"$tmp/man.err" || true
cat "$tmp/man.err"
[ -s "$tmp/man.txt" ] && [ ! -s "$tmp/man.err" ] || fail "the manual page does not render cleanly"
# help2man reads the options from --help; a page that lost one is caught here.
zcat "$page" | sed 's/\\-/-/g' >"$tmp/man.roff"
for option in $("$build/app/tavlen" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" "$tmp/man.roff" || fail "the manual page lacks $option"
done

# The batch run of a program from its package, as root from another folder: its
# files go to the per-user folder, none to the current folder or beside the program.
check_batch_run() {
    program=$1
    bin=$(dirname "$program")
    ls -A "$bin" >"$tmp/bin.before"
    rm -rf "$tmp/elsewhere" "$tmp/home"
    mkdir "$tmp/elsewhere" "$tmp/home"
    (cd "$tmp/elsewhere" && env -u XDG_DATA_HOME HOME="$tmp/home" "$program" --batch \
        --scenario 1 --iterations 100 --quiet --dump-table table.csv)
    head -n 1 "$tmp/elsewhere/table.csv" | grep -q '^row,name,dead,' || fail "no table dump"
    [ "$(ls -A "$tmp/elsewhere")" = table.csv ] || fail "the run wrote into the current folder"
    ls -A "$bin" | diff -u "$tmp/bin.before" - || fail "the run wrote into $bin"
    user="$tmp/home/.local/share/tavlen"
    [ -s "$user/events.txt" ] && [ -s "$user/tallyho.txt" ] ||
        fail "events.txt and tallyho.txt are not in the per-user folder $user"
}

if dpkg-query -W -f='${Status}' tavlen 2>/dev/null | grep -q "ok installed"; then
    step "the unpacked package (a tavlen package is installed here)"
    echo "tavlen $(dpkg-query -W -f='${Version}' tavlen) is installed on this machine, so the install"
    echo "round trip is skipped to leave it as it is; the unpacked package's program is run instead"
    dpkg-query -s tavlen >"$tmp/installed.before"
    program="$tmp/root/usr/bin/tavlen"
    [ "$("$program" --version)" = "tavlen $version" ] || fail "--version does not print $version"
    check_batch_run "$program"
    dpkg-query -s tavlen | diff -u "$tmp/installed.before" - ||
        fail "the installed tavlen package changed"
else
    [ "$(id -u)" = 0 ] || fail "installs the package, so it runs as root"
    step "install"
    dpkg -i "$deb"
    installed=yes
    dpkg -L tavlen >"$tmp/listed"
    [ "$(/usr/bin/tavlen --version)" = "tavlen $version" ] || fail "--version does not print $version"

    step "batch run of the installed program as root from another folder"
    check_batch_run /usr/bin/tavlen

    step "remove"
    dpkg -r tavlen
    installed=no
    dpkg-query -W -f='${Status}\n' tavlen 2>/dev/null | grep -qv "not-installed" &&
        fail "dpkg still knows tavlen"
    while read -r path; do
        [ -e "$path" ] || continue
        # A folder that stays is one that other packages' files still use.
        [ -d "$path" ] && { [ -n "$(ls -A "$path")" ] || dpkg-query -S "$path" >/dev/null 2>&1; } ||
            fail "$path stayed behind"
    done <"$tmp/listed"
fi

echo "package-check: all checks passed in $(($(date +%s) - start)) s"
