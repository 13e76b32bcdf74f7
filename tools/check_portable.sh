#!/usr/bin/env bash
# The accurate family gives the same bits on every processor: evaluates the
# committed table of points (tests/data/portable_points.txt, every region,
# and tests/data/libm_sensitive_points.txt, where the C library's FMA and
# non-FMA variants gave an earlier version other bits) with
#   1. the native build,
#   2. the native build with the C library's FMA variants masked,
#   3. the aarch64 cross build under qemu-user (when given),
# and compares the output bytes. Also shows that the mask takes effect: the
# C library's own exp, sin, cos and atan2 change under it (on a processor
# without FMA there is nothing to mask, and this says so).
#
#   tools/check_portable.sh NATIVE_BUILD_DIR [AARCH64_BUILD_DIR]
#
# Exits non-zero on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."
native=$1
cross=${2:-}
# The target's libraries as the cross build's tests find them
# (cmake/aarch64-linux-gnu.cmake): Debian's multiarch arm64 ones if there.
if [ -e /lib/ld-linux-aarch64.so.1 ]; then
  sysroot=${AIRY_QEMU_PREFIX:-/}
else
  sysroot=${AIRY_QEMU_PREFIX:-/usr/aarch64-linux-gnu}
fi
# glibc 2.33 and later name the features without the _Usable suffix of
# older releases; an unknown name is ignored silently, hence the probe.
mask=glibc.cpu.hwcaps=-AVX2,-FMA
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat tests/data/portable_points.txt tests/data/libm_sensitive_points.txt \
  > "$tmp/points"
requests=$(wc -l < "$tmp/points")

"$native/airy_eval" --accurate < "$tmp/points" > "$tmp/native"

"$native/airy_libm_probe" > "$tmp/probe"
GLIBC_TUNABLES=$mask "$native/airy_libm_probe" > "$tmp/probe-masked"
if cmp -s "$tmp/probe" "$tmp/probe-masked"; then
  echo "note: GLIBC_TUNABLES=$mask changes nothing in the C library here" \
    "(no FMA variants on this processor, or another C library)"
else
  changed=$(diff "$tmp/probe" "$tmp/probe-masked" | grep -c '^<' || true)
  echo "GLIBC_TUNABLES=$mask changes the C library's results here" \
    "($changed of $(wc -l < "$tmp/probe") lines of its probe)"
fi
GLIBC_TUNABLES=$mask "$native/airy_eval" --accurate < "$tmp/points" \
  > "$tmp/masked"
if ! cmp -s "$tmp/native" "$tmp/masked"; then
  echo "the accurate family's bits change with $mask:" >&2
  diff "$tmp/native" "$tmp/masked" | head -n 10 >&2
  exit 1
fi
echo "same bits with the C library's FMA variants masked ($requests requests)"

if [ -n "$cross" ]; then
  qemu-aarch64 -L "$sysroot" "$cross/airy_eval" --accurate < "$tmp/points" \
    > "$tmp/cross"
  if ! cmp -s "$tmp/native" "$tmp/cross"; then
    echo "the aarch64 build gives other bits than the native one:" >&2
    diff "$tmp/native" "$tmp/cross" | head -n 10 >&2
    exit 1
  fi
  echo "same bits on aarch64 under qemu ($requests requests)"
fi
