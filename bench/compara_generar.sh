#!/usr/bin/env bash
# Runs a fixed list of generation cases with a build of a reference revision and with the
# current build, side by side; checks that both write byte-identical result files and
# prints the candidate slots per second of each and their ratio.
#
#   bench/compara_generar.sh [--ref REVISION] [--ref-build DIR] [--build DIR]
#                            [--work DIR] [--quick] [--case NAME]...
#
#   --ref        the revision to compare against (default: a20b425); it is checked out
#                in a scratch worktree under the work folder and built in release mode
#   --ref-build  a release build folder of the reference to use instead (holding
#                bench/bench_generar and bench/bench_escuela)
#   --build      the current release build (default: build/release, configured and
#                built here when missing)
#   --work       where the schools, results and the reference checkout go
#                (default: /tmp/tavimero-compara)
#   --quick      leave out the long cases (Potencia 5 on the larger schools)
#   --repeat N   run each case N times with each build, alternating, and keep the
#                shortest time of each (default 3): the machine's load varies
#   --case NAME  run only the named cases (repeatable)
#
# Exit status 0 when every result file is identical, 1 otherwise.
set -euo pipefail

raiz="$(cd "$(dirname "$0")/.." && pwd)"
ref="a20b425"
refBuild=""
build="$raiz/build/release"
work="/tmp/tavimero-compara"
quick=0
repeat=3
solo=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --ref) ref="$2"; shift 2 ;;
    --ref-build) refBuild="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    --repeat) repeat="$2"; shift 2 ;;
    --case) solo+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,23p' "$0"; exit 0 ;;
    *) echo "compara_generar: opcion desconocida $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$work"

construye() {  # source folder, build folder
  if [[ ! -f "$2/build.ninja" ]]; then
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIMERO_TESTS=OFF >/dev/null
  fi
  cmake --build "$2" -j3 --target bench_generar bench_escuela >/dev/null
}

if [[ -z "$refBuild" ]]; then
  commit="$(git -C "$raiz" rev-parse --verify "$ref^{commit}")"
  fuente="$work/ref-$commit"
  if [[ ! -d "$fuente" ]]; then
    git -C "$raiz" worktree add --detach "$fuente" "$commit" >/dev/null 2>&1
  fi
  refBuild="$fuente/build/release"
  construye "$fuente" "$refBuild"
fi
construye "$raiz" "$build"

genRef="$refBuild/bench/bench_generar"
genCur="$build/bench/bench_generar"
escuela="$refBuild/bench/bench_escuela"
# The dense school's option may be newer than the reference: the current generator makes it.
escuelaActual="$build/bench/bench_escuela"

# Schools: the example, the 100-group school of the benchmarks, schools of three and five
# times the example's size (made by the reference's school generator) and a dense school of
# the example's size (every group in class all week, rooms chosen among many).
declare -A escuelas=(
  [x1]="$raiz/examples/escuela.dat"
  [g100]="--groups 100 --seed 7 --flex"
  [x3]="--groups 108 --flex"
  [x5]="--groups 180 --flex"
  [densa]="--groups 36 --flex --dense"
)
datos() {  # school name -> data file
  local nombre="$1" v="${escuelas[$1]}"
  if [[ "$v" == *.dat ]]; then echo "$v"; return; fi
  local f="$work/$nombre.dat"
  local generador="$escuela"
  [[ "$v" == *--dense* ]] && generador="$escuelaActual"
  [[ -f "$f" ]] || "$generador" "$f" $v >/dev/null
  echo "$f"
}

# name  school  seed  Potencia  mode  [input: a school, or res:CASE for the reference's
# result of an earlier case]
casos=(
  "x1-p4       x1   1 4 PonerTodas"
  "x1-p4-s2    x1   2 4 PonerTodas"
  "x1-p5       x1   1 5 PonerTodas"
  "x1-mover    x1   3 3 MoverNoCondic     res:x1-p4"
  "x1-nocol    x1   4 4 PonerNoColocadas  res:x1-p4"
  "g100-p4     g100 1 4 PonerTodas"
  "g100-p5     g100 1 5 PonerTodas"
  "x3-p4       x3   1 4 PonerTodas"
  "x3-p5       x3   1 5 PonerTodas"
  "x5-p4       x5   1 4 PonerTodas"
  "x5-p5       x5   1 5 PonerTodas"
  "densa-p4    densa 1 4 PonerTodas"
  "densa-p5    densa 1 5 PonerTodas"
)

valor() { sed -n "s/^$1: //p" "$2"; }
menor() {
  if [[ -z "$1" ]]; then echo "$2"; return; fi
  awk -v a="$1" -v b="$2" 'BEGIN { print (b < a ? b : a) }'
}

printf '%-11s %-16s %10s %9s %9s %11s %11s %7s %s\n' \
  caso modo candidatos s_ref s_act cand/s_ref cand/s_act ratio identico
fallos=0
for linea in "${casos[@]}"; do
  read -r nombre esc semilla pot modo entrada <<<"$linea"
  if [[ $quick -eq 1 && "$nombre" =~ ^(g100|x3|x5|densa)-p5$ ]]; then continue; fi
  if [[ ${#solo[@]} -gt 0 ]]; then
    ok=0; for s in "${solo[@]}"; do [[ "$s" == "$nombre" ]] && ok=1; done
    [[ $ok -eq 1 ]] || continue
  fi
  if [[ -n "${entrada:-}" && "$entrada" == res:* ]]; then
    f="$work/${entrada#res:}.ref.dat"
  else
    f="$(datos "$esc")"
  fi
  sR=""; sA=""
  for ((vez = 0; vez < repeat; ++vez)); do
    "$genRef" "$f" --seed "$semilla" --potencia "$pot" --modo "$modo" \
      --out "$work/$nombre.ref.dat" >"$work/$nombre.ref.txt" 2>/dev/null || true
    "$genCur" "$f" --seed "$semilla" --potencia "$pot" --modo "$modo" \
      --out "$work/$nombre.act.dat" >"$work/$nombre.act.txt" 2>/dev/null || true
    sR="$(menor "$sR" "$(valor seconds "$work/$nombre.ref.txt")")"
    sA="$(menor "$sA" "$(valor seconds "$work/$nombre.act.txt")")"
  done
  igual=no
  if cmp -s "$work/$nombre.ref.dat" "$work/$nombre.act.dat"; then igual=si; else fallos=1; fi
  cR="$(valor candidates "$work/$nombre.ref.txt")"
  cA="$(valor candidates "$work/$nombre.act.txt")"
  [[ "$cR" == "$cA" ]] || igual=no
  awk -v n="$nombre" -v m="$modo" -v c="$cR" -v sr="$sR" -v sa="$sA" -v i="$igual" 'BEGIN {
    r = 0; a = 0; q = 0
    if (sr > 0) r = c / sr
    if (sa > 0) a = c / sa
    if (r > 0) q = a / r
    printf "%-11s %-16s %10d %9.3f %9.3f %11.0f %11.0f %6.2fx %s\n", n, m, c, sr, sa, r, a, q, i
  }'
done
exit $fallos
