#!/bin/sh
# Checks a Debian package of the programs with lintian, which must find no
# error and no warning; installs it into this machine, starts each installed
# program headless and lets it run with its window shown for a few seconds,
# asks each for its version without a display, validates the installed AppStream metadata, then removes the package again.
# Needs root (or sudo), lintian and appstream (./build.sh package installs them).
#   dist/check_package.sh path/to/zolvent_*.deb
set -eu

deb="$(realpath "$1")"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Informational tags are shown and do not fail the check.
lintian --display-info --fail-on error,warning "$deb"
echo "lintian: no error and no warning"

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$deb"
status=0
for program in zolvent calculate; do
    # A program that is still up after the timeout has shown its window and
    # is waiting for the user; timeout then ends it with status 124.
    rc=0
    QT_QPA_PLATFORM=offscreen timeout 4 "/usr/bin/$program" </dev/null || rc=$?
    if [ "$rc" -eq 124 ]; then
        echo "$program: started and ran with its window shown"
    else
        echo "$program: ended early with status $rc" >&2
        status=1
    fi
done
for program in zolvent calculate; do
    # The command line needs no display.
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "/usr/bin/$program" --version </dev/null ||
        { echo "$program --version failed without a display" >&2; status=1; }
done
for id in io.github.zolvent.Zolvent io.github.zolvent.Calculate; do
    for file in "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"; do
        [ -f "$file" ] || { echo "missing after install: $file" >&2; status=1; }
    done
    appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml" || status=1
done
for file in /usr/share/icons/hicolor/16x16/apps/zolvent.png /usr/share/icons/hicolor/256x256/apps/zolvent.png \
            /usr/share/icons/hicolor/scalable/apps/zolvent.svg \
            /usr/share/man/man1/zolvent.1.gz /usr/share/man/ru/man1/calculate.1.gz \
            /usr/share/doc/zolvent/copyright /usr/share/mime/packages/zolvent-plan.xml; do
    [ -f "$file" ] || { echo "missing after install: $file" >&2; status=1; }
done
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y zolvent
if [ -e /usr/bin/zolvent ] || [ -e /usr/bin/calculate ]; then
    echo "the programs are still installed after removal" >&2
    status=1
fi
exit "$status"
