#!/usr/bin/env bash
# Start-up cost of gearspan against the shortest plain C program holding the
# same dialogue (plain.c), both run over the default dialogue side by side:
# instructions under callgrind (repeatable) and wall time (alternating runs,
# medians). Fails when gearspan takes more than 1.35 times the instructions.
# gearid runs beside them over a whole identification, the README's first
# session; it fails when it takes more than 2.5 times gearspan's instructions
# or its median wall time passes 1.35 times gearspan's. It runs the helical
# session of doc/gearid.md too, and splinecheck the README's spline session, each held
# to the same 2.5 times gearspan's instructions. gearcheck and splinecheck
# then read a lot of 1,000 parts piped in, spread across and beyond their
# limits: each held to 20 times the instructions of the same session with
# one part. With --svg, drawing the part and the lot's run chart, gearcheck's
# lot is held to 25 times its one part drawn, and splinecheck's likewise.
# Usage: bench/startup.sh [runs]   (needs cmake, a C and C++ compiler, valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-400}
bar=1.35
gearid_bar=2.5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGEARSPAN_TESTS=OFF >/dev/null
cmake --build build-bench --target gearspan gearid gearcheck splinecheck >/dev/null
cc -O3 -o "$work/plain" bench/plain.c -lm
gearspan=build-bench/gearspan
plain=$work/plain
gearid=build-bench/gearid
splinecheck=build-bench/splinecheck
printf '\n\n' >"$work/input"
printf '30\nin\n2.667\n\n0.650\n0.896\n0.001\n\n' >"$work/gearid.input"
printf '30\nmm\n67.85\n4\n21.67\n27.57\n0.01\n\nh\n30\n68.84\n' >"$work/helical.input"
printf 'W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n21.150\n54.100\n' >"$work/splinecheck.input"
# Module 2, 30 teeth, thinned 0.05 to 0.1 mm: 64.414 to 64.536 mm over its pins.
gear_lot='mm\n2\n30\n\n\n\n\n\n\n0.05\n0.1\n\n\n0\n'
spline_lot='W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n0\n'
printf "$gear_lot"'64.5\n\n' >"$work/gearcheck.one"
printf "$spline_lot"'54.15\n\n' >"$work/splinecheck.one"
{ printf "$gear_lot"; awk 'BEGIN { for (i = 0; i < 1000; ++i) printf "%.3f\n", 64.35 + (i * 37 % 250) / 1000 }'; } \
  >"$work/gearcheck.lot"
{ printf "$spline_lot"; awk 'BEGIN { for (i = 0; i < 1000; ++i) printf "%.3f\n", 54.08 + (i * 37 % 120) / 1000 }'; } \
  >"$work/splinecheck.lot"
"$gearspan" <"$work/input" >"$work/gearspan.out"
"$plain" <"$work/input" >"$work/plain.out"
cmp -s "$work/gearspan.out" "$work/plain.out" || { echo "the two programs do not hold the same dialogue" >&2; exit 1; }

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" <"${2:-$work/input}" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
ig=$(instructions "$gearspan")
ip=$(instructions "$plain")
ii=$(instructions "$gearid" "$work/gearid.input")
ih=$(instructions "$gearid" "$work/helical.input")
is=$(instructions "$splinecheck" "$work/splinecheck.input")
gc1=$(instructions build-bench/gearcheck "$work/gearcheck.one")
gcn=$(instructions build-bench/gearcheck "$work/gearcheck.lot")
sc1=$(instructions "$splinecheck" "$work/splinecheck.one")
drawn() {
  rm -f "$work/drawn.svg" "$work/drawn-lot.svg"
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" --svg "$work/drawn.svg" <"$2" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
gd1=$(drawn build-bench/gearcheck "$work/gearcheck.one")
gdn=$(drawn build-bench/gearcheck "$work/gearcheck.lot")
sd1=$(drawn "$splinecheck" "$work/splinecheck.one")
sdn=$(drawn "$splinecheck" "$work/splinecheck.lot")
svg_bar=25
scn=$(instructions "$splinecheck" "$work/splinecheck.lot")
lot_bar=20

# Alternating runs, so that both see the same machine; the median of each.
: >"$work/g.times"
: >"$work/p.times"
: >"$work/i.times"
elapsed() {
  local start=$EPOCHREALTIME
  "$1" <"${2:-$work/input}" >/dev/null
  echo "$(( (${EPOCHREALTIME/./} - ${start/./}) ))"
}
for ((i = 0; i < runs; ++i)); do
  elapsed "$gearspan" >>"$work/g.times"
  elapsed "$plain" >>"$work/p.times"
  elapsed "$gearid" "$work/gearid.input" >>"$work/i.times"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
tg=$(median "$work/g.times")
tp=$(median "$work/p.times")
ti=$(median "$work/i.times")

awk -v ig="$ig" -v ip="$ip" -v ii="$ii" -v ih="$ih" -v is="$is" -v tg="$tg" -v tp="$tp" -v ti="$ti" -v runs="$runs" \
    -v bar="$bar" -v gbar="$gearid_bar" -v gc1="$gc1" -v gcn="$gcn" -v sc1="$sc1" -v scn="$scn" -v lbar="$lot_bar" -v gd1="$gd1" -v gdn="$gdn" -v sd1="$sd1" -v sdn="$sdn" -v sbar="$svg_bar" 'BEGIN {
  printf "%-14s %14s %14s %8s %14s %8s\n", "", "gearspan", "plain C", "ratio", "gearid", "ratio"
  printf "%-14s %14d %14d %8.3f %14d %8.3f\n", "instructions", ig, ip, ig / ip, ii, ii / ig
  printf "%-14s %14d %14d %8.3f %14d %8.3f\n", "median us", tg, tp, tg / tp, ti, ti / tg
  printf "%-14s %14s %14s %8s %14d %8.3f   (gearid, helical)\n", "instructions", "", "", "", ih, ih / ig
  printf "%-14s %14s %14s %8s %14d %8.3f   (splinecheck)\n", "instructions", "", "", "", is, is / ig
  printf "(%d alternating runs each; bars: gearspan %.2f times the instructions; gearid and splinecheck %.2f times gearspan'"'"'s instructions, gearid %.2f times its time)\n", runs, bar, gbar, bar
  printf "%-14s %14s %14s %8s\n", "a lot", "one part", "1,000 parts", "ratio"
  printf "%-14s %14d %14d %8.3f\n", "gearcheck", gc1, gcn, gcn / gc1
  printf "%-14s %14d %14d %8.3f\n", "splinecheck", sc1, scn, scn / sc1
  printf "%-17s %11d %14d %8.3f\n", "gearcheck --svg", gd1, gdn, gdn / gd1
  printf "%-17s %11d %14d %8.3f\n", "splinecheck --svg", sd1, sdn, sdn / sd1
  printf "(bars: a lot %.0f times the instructions of one part, %.0f with --svg)\n", lbar, sbar
  exit !(ig / ip <= bar && ii / ig <= gbar && ih / ig <= gbar && is / ig <= gbar && ti / tg <= bar && \
         gcn / gc1 <= lbar && scn / sc1 <= lbar && gdn / gd1 <= sbar && sdn / sd1 <= sbar)
}'
