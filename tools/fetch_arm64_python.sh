#!/usr/bin/env bash
# Fetches Debian's arm64 Python and NumPy (the same versions as the native
# /usr/bin/python3 and python3-numpy) and unpacks them, with the libraries
# they load, into DIR, for python/check_aarch64.sh to build the Python
# package against and run it under qemu-user. They are unpacked, not
# installed: Debian's arm64 python3-numpy cannot be installed beside the
# native one (it would remove the native python3-dev and the tools that
# depend on it). Needs the arm64 architecture added to dpkg (as
# tools/install_deps.sh does) and Debian's package index.
#   tools/fetch_arm64_python.sh DIR
set -euo pipefail
if [ $# -ne 1 ] || [ "${1#-}" != "$1" ]; then
  sed -n '2,/^set/{/^#/s/^# \{0,1\}//p}' "$0"
  exit 2
fi
dir=$1
version=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
packages=(
  "python$version-minimal" "libpython$version-minimal"
  "libpython$version-stdlib" "libpython$version-dev" "libpython$version"
  python3-numpy libblas3 liblapack3 libgfortran5
  zlib1g libexpat1 libbz2-1.0 libcrypt1 libffi8 liblzma5 libncursesw6
  libtinfo6 libreadline8 libsqlite3-0 libuuid1 libnsl2 libtirpc3 libdb5.3
)
debs=$(mktemp -d)
trap 'rm -rf "$debs"' EXIT
chmod 1777 "$debs"  # apt downloads as its own user
(cd "$debs" && apt-get download -q "${packages[@]/%/:arm64}" > /dev/null)
rm -rf "$dir"
mkdir -p "$dir"
for deb in "$debs"/*.deb; do
  dpkg-deb -x "$deb" "$dir"
done
echo "$version" > "$dir/python-version"
echo "arm64 Python $version and NumPy unpacked into $dir"
