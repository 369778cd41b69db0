#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: tests/package/check_package.sh PACKAGE.changes
# Checks the packages that dpkg-buildpackage made (scripts/build-package) as Debian and a
# software centre see them: lintian over the .changes (source and binary packages) with
# no error, no warning and every hardening flag, piuparts (installation, removal
# and purge in a fresh root) where the release offers it and this runs as root, the
# metainfo, the desktop entry and the manual page valid, the files where Debian's layout
# for games puts them, and the unpacked game answering --version without a display.
set -uo pipefail
if [[ $# -ne 1 || ! -f $1 || $1 != *.changes ]]; then
  echo "usage: $0 PACKAGE.changes (one existing file; given: $*)" >&2
  exit 1
fi
changes=$(readlink -f -- "$1")
# The game's own .deb among the files the .changes lists (the debug symbols' is beside it).
deb=$(sed -n 's/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* \(vortell_[^ ]*\.deb\)$/\1/p' "$changes")
if [[ $(wc -w <<<"$deb") -ne 1 || ! -f $(dirname -- "$changes")/$deb ]]; then
  echo "$changes lists no one vortell_*.deb beside it (found: $deb)" >&2
  exit 1
fi
deb=$(dirname -- "$changes")/$deb

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Runs a checker; any line of its output is shown, and counts as a failure when it
# matches the given pattern or the checker fails.
check() {
  local name=$1 pattern=$2 status=0
  shift 2
  "$@" >"$scratch/out" 2>&1 || status=$?
  sed "s/^/  $name: /" "$scratch/out"
  if [[ $status -ne 0 ]] || grep -Eq -- "$pattern" "$scratch/out"; then
    fail "$name"
  fi
}

# A checker's tool: present, or absent because this release does not offer its package
# (then the check is skipped, saying so), or absent where it should be: a failure.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
have() {
  local tool=$1 package=$2
  command -v "$tool" >/dev/null && return 0
  if "$repo/scripts/release-offers" "$package"; then
    fail "$tool is missing (package $package, which make test installs)"
  else
    echo "  $tool: skipped (this release does not offer $package)"
  fi
  return 1
}

version=$(dpkg-deb -f "$deb" Version)
echo "package: $(basename "$deb"), version $version"
# Errors and warnings fail, and so does a hardening flag missing from the game (lintian
# tells that as an info); other pedantic (P:), informational (I:) and experimental (X:)
# tags are shown only.
if have lintian lintian; then
  check lintian '^[EW]: |^I: [^ ]+: hardening-' lintian --pedantic -I -E "$changes"
fi

# Installation, removal and purge in a fresh root of this release, which piuparts makes
# with debootstrap from Debian's archive: only root may, and it needs the network. The
# root as set up is kept, as a tarball in VORTELL_PIUPARTS_CACHE (default
# /var/cache/vortell/piuparts), for the next run.
if have piuparts piuparts; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "  piuparts: skipped (it makes a root with debootstrap, which needs root)"
  else
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    cache=${VORTELL_PIUPARTS_CACHE:-/var/cache/vortell/piuparts}
    mkdir -p -m 0755 -- "$cache"
    base=("--save=$cache/$codename.tar.gz")
    [[ -s $cache/$codename.tar.gz ]] && base=("--basetgz=$cache/$codename.tar.gz")
    check piuparts '^[0-9:]+ (FAIL|ERROR):' flock "$cache/$codename.lock" \
      piuparts --distribution="$codename" --mirror=http://deb.debian.org/debian \
      --no-upgrade-test --log-level=info "${base[@]}" "$deb"
  fi
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in usr/games/vortell usr/libexec/vortell/vortell-launcher; do
  [[ -x $root/$file ]] || fail "no executable /$file"
done
[[ -z $(ls "$root/usr/bin" 2>/dev/null) ]] || fail "public commands in /usr/bin: $(ls "$root/usr/bin")"
for file in usr/share/doc/vortell/copyright usr/share/doc/vortell/changelog.gz \
            usr/share/man/man6/vortell.6.gz; do
  [[ -f $root/$file ]] || fail "no /$file"
done
# debhelper compresses a README of more than 4 kB.
[[ -f $root/usr/share/doc/vortell/README.md || -f $root/usr/share/doc/vortell/README.md.gz ]] ||
  fail "no /usr/share/doc/vortell/README.md(.gz)"

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
entries=("$root"/usr/share/applications/*.desktop)
if [[ ${#metainfo[@]} -ne 1 || ! -f ${metainfo[0]} || ${#entries[@]} -ne 1 || ! -f ${entries[0]} ]]; then
  fail "wanted one metainfo file and one desktop entry, found: ${metainfo[*]} ${entries[*]}"
else
  # Infos (I:) are advice; the id under .invalid draws one, since the validator knows
  # no such top-level domain (which is the point of it). From AppStream 1.0 on it also
  # warns that no homepage <url> is named, which the project does not have: that one
  # warning is read as an info (and the validator's failing status with it); any other
  # warning or error fails.
  if have appstreamcli appstream; then
    status=0
    appstreamcli validate --no-net "${metainfo[0]}" >"$scratch/appstreamcli" 2>&1 || status=$?
    sed "s/^/  appstreamcli: /" "$scratch/appstreamcli"
    no_homepage='^W: [^ ]*: url-homepage-missing$'
    faults=$(grep -E '^[EW]: ' "$scratch/appstreamcli" | grep -Ev "$no_homepage")
    if [[ -n $faults ]] || { [[ $status -ne 0 ]] && ! grep -Eq "$no_homepage" "$scratch/appstreamcli"; }; then
      fail appstreamcli
    fi
  fi
  # GNOME's validator, stricter about descriptions. Its strict mode also wants a web
  # site (<url>), which the project does not have: that, and only that, may fail there;
  # the relaxed mode, which software centres apply, passes whole.
  if have appstream-util appstream-util; then
    check appstream-util '^(FAILED|•)' appstream-util validate-relax --nonet "${metainfo[0]}"
    appstream-util validate --nonet "${metainfo[0]}" >"$scratch/strict" 2>&1
    strict_faults=$(grep '^•' "$scratch/strict" | grep -v 'tag-missing *: <url> is not present')
    [[ -z $strict_faults ]] || fail "appstream-util validate: $strict_faults"
  fi
  if have desktop-file-validate desktop-file-utils; then
    check desktop-file-validate '.' desktop-file-validate "${entries[0]}"
  fi
  id=$(basename "${metainfo[0]}" .metainfo.xml)
  [[ $(basename "${entries[0]}") == "$id.desktop" ]] ||
    fail "desktop entry $(basename "${entries[0]}") is not named after the metainfo id $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" ||
    fail "metainfo does not launch $id.desktop"
  grep -q "<release version=\"$version\"" "${metainfo[0]}" ||
    fail "metainfo lists no release $version"
  grep -qx 'Exec=/usr/libexec/vortell/vortell-launcher' "${entries[0]}" ||
    fail "desktop entry does not run the packaged launcher: $(grep '^Exec=' "${entries[0]}")"
fi

zcat "$root/usr/share/man/man6/vortell.6.gz" >"$scratch/vortell.6"
check groff '.' groff -ww -z -man "$scratch/vortell.6"
check 'man -l' '.' sh -c 'man --warnings -l "$1" >/dev/null' sh "$scratch/vortell.6"
zcat "$root/usr/share/doc/vortell/changelog.gz" >"$scratch/changelog"
[[ $(dpkg-parsechangelog -l "$scratch/changelog" -S Version) == "$version" ]] ||
  fail "changelog's newest entry is not $version"

# The unpacked game itself, with the system's libraries and no display.
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/vortell" --version 2>&1) ||
  status=$?
echo "  vortell --version: $output"
[[ $status -eq 0 && $output == "vortell $version" ]] ||
  fail "unpacked vortell --version gave status $status and '$output'"

if [[ $failures -ne 0 ]]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
