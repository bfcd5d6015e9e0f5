#!/usr/bin/env bash
# Fetches the JUCE 9.0.4 modules and CMake helpers from Debian's own packages into
# .deps/juce without touching the system's package state. Debian 12 itself only has
# JUCE 7, so the two binary packages come from the "sid" suite of the machine's own
# mirror, through a private apt configuration. Idempotent: an existing fetch is reused.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
wanted="9.0.4+ds-1"
deps="$root/.deps"
prefix="$deps/juce"
stamp="$prefix/.version"

if [[ -f "$stamp" && -d "$prefix/usr/share/juce/modules" ]]; then
    echo "JUCE $(cat "$stamp") already fetched in $prefix"
    exit 0
fi

# The mirror is read from the system's own apt configuration, never written down here.
mirror=""
if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    mirror=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' \
        /etc/apt/sources.list.d/debian.sources)
fi
if [[ -z "$mirror" && -f /etc/apt/sources.list ]]; then
    mirror=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^(https?|file):/) { print $i; exit } }' \
        /etc/apt/sources.list)
fi
if [[ -z "$mirror" ]]; then
    echo "fetch-juce: cannot find the Debian mirror in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list" >&2
    exit 1
fi

apt_dir="$deps/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/pkgs"
echo "deb [trusted=yes] $mirror sid main" > "$apt_dir/sources.list"
apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root"
    -o "Debug::NoLocking=1"
)

echo "fetch-juce: reading the package list of the sid suite"
apt-get "${apt_opts[@]}" -qq update

available=$(apt-cache "${apt_opts[@]}" madison juce-modules-source-data | awk -F'|' '{ gsub(/ /, "", $2); print $2 }')
version="$wanted"
if ! grep -qxF "$wanted" <<< "$available"; then
    newest=$(grep -E '^9\.0\.' <<< "$available" | sort -V | tail -n 1 || true)
    if [[ -z "$newest" || "${OMBRIX_ACCEPT_JUCE_9_0:-0}" != "1" ]]; then
        echo "fetch-juce: the mirror does not carry juce-modules-source-data $wanted." >&2
        echo "fetch-juce: versions found: ${available:-none}" >&2
        [[ -n "$newest" ]] && echo "fetch-juce: set OMBRIX_ACCEPT_JUCE_9_0=1 to build with $newest instead." >&2
        exit 1
    fi
    echo "##################################################################" >&2
    echo "## WARNING: JUCE $wanted is gone from the mirror; using $newest ##" >&2
    echo "##################################################################" >&2
    version="$newest"
fi

cd "$apt_dir/pkgs"
rm -f ./*.deb
apt-get "${apt_opts[@]}" -qq download \
    "juce-modules-source-data=$version" "juce-modules-source=$version"

rm -rf "$prefix.tmp"
mkdir -p "$prefix.tmp"
for deb in ./*.deb; do
    dpkg-deb -x "$deb" "$prefix.tmp"
done
echo "$version" > "$prefix.tmp/.version"
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
echo "JUCE $version fetched into $prefix"
