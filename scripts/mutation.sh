#!/usr/bin/env bash
# Mutation run: applies each one-line mutant of tests/mutation/mutants.txt on
# its own to a copy of the tree, rebuilds that copy incrementally, runs the
# normal test suite there (unit and widget tests, then the end-to-end ones,
# stopping at the first failure) and reports the mutant killed or survived.
# A mutant whose line is no longer in its file is reported stale. Several
# copies work side by side. Called by `make mutation`; not part of `make test`.
#   MUTATION_JOBS   copies working at once (default 4)
#   MUTATION_WORKER_JOBS  build and test jobs in each copy (default 1)
#   MUTATION_ONLY   a regular expression: run only the mutants whose names match
#   MUTATION_LIST   another list in the same format
# Exits non-zero unless every mutant is killed.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
list=${MUTATION_LIST:-$top/tests/mutation/mutants.txt}
out="$top/build-mutation"
workers=${MUTATION_JOBS:-4}
jobs=${MUTATION_WORKER_JOBS:-1}
only=${MUTATION_ONLY:-}
start=$SECONDS

# --- the mutants: "## name", then the file, then "-" the line as it stands
# and "+" the line that replaces it; optionally "@ text" before the "-" line
# when the line occurs more than once: the first occurrence after a line
# holding that text is the one.
names=() files=() afters=() froms=() tos=()
name='' file='' after='' from=''
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    '## '*) name=${line#'## '} file='' after='' from='' ;;
    '@ '*) after=${line#'@ '} ;;
    '-'*) from=${line#-} ;;
    '+'*)
      [[ -n $name && -n $file && -n $from ]] || { echo "mutation: malformed entry before: $line" >&2; exit 2; }
      if [[ -z $only || $name =~ $only ]]; then
        names+=("$name") files+=("$file") afters+=("$after") froms+=("$from") tos+=("${line#+}")
      fi
      name='' ;;
    '#'* | '') ;;
    *) [[ -n $name ]] && file=$line ;;
  esac
done <"$list"
count=${#names[@]}
((count > 0)) || { echo "mutation: no mutants to run" >&2; exit 2; }

# --- a pristine snapshot of the working tree (tracked and new files, and the
# fetched font), and one copy per worker, each with its own build
mkdir -p "$out"
rm -rf "$out/base"
mkdir -p "$out/base"
{
  (cd "$top" && git ls-files -co --exclude-standard -z | grep -zv '^build' | tar --null -T - -cf -)
  if [ -d "$top/third_party" ]; then tar -C "$top" -cf - third_party; fi
} | tar -xif - -C "$out/base"

# The line number of mutant i in file $2 (0 when the line is gone, -1 when it
# is there more than once after its anchor).
locate() {
  local i=$1 path=$2
  awk -v from="${froms[i]}" -v after="${afters[i]}" '
    BEGIN { armed = (after == "") }
    !armed && index($0, after) { armed = 1; next }
    armed && $0 == from { n++; at = NR; if (after != "") exit }
    END { print (n == 0 ? 0 : (n > 1 ? -1 : at)) }' "$path"
}

prepare_worker() {
  local w=$1 dir="$out/w$1"
  mkdir -p "$dir/src"
  # Bring the copy level with the snapshot, touching only what differs, so
  # that its build stays incremental across runs.
  (cd "$out/base" && find . -type f -print0) | while IFS= read -r -d '' f; do
    cmp -s "$out/base/$f" "$dir/src/$f" 2>/dev/null || { mkdir -p "$(dirname "$dir/src/$f")"; cp "$out/base/$f" "$dir/src/$f"; }
  done
  if [ ! -f "$dir/build/build.ninja" ]; then
    cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DPATHEDIT_BENCH=OFF >"$dir/configure.log" 2>&1 ||
      { echo "mutation: configuring worker $w failed; see $dir/configure.log" >&2; return 1; }
  fi
  cmake --build "$dir/build" -j "$jobs" >"$dir/build.log" 2>&1 ||
    { echo "mutation: the unmutated tree does not build in worker $w; see $dir/build.log" >&2; return 1; }
  # The unmutated tree must pass, or no mutant's result means anything; the
  # copies are alike, so one of them answers for all.
  if [ "$w" = 1 ] && ! ctest --test-dir "$dir/build" -j "$jobs" --timeout 150 >"$dir/baseline.log" 2>&1; then
    echo "mutation: the unmutated tree fails its tests in worker $w; see $dir/baseline.log" >&2
    return 1
  fi
}

# The first test ctest reports failed in log $1.
first_failure() {
  awk '/\*\*\*(Failed|Timeout|Exception)|\*\*\*Not Run| Failed / && /Test +#/ {
         sub(/.*Test +#[0-9]+: /, ""); sub(/ \.+.*/, ""); print; exit }' "$1"
}

# Runs mutant i in worker w; writes "result<TAB>detail" to $out/results/i.
run_mutant() {
  local i=$1 w=$2 dir="$out/w$2" result detail at
  local target="$dir/src/${files[i]}" log="$out/logs/$i.log"
  at=$(locate "$i" "$out/base/${files[i]}")
  if [ ! -f "$out/base/${files[i]}" ] || [ "$at" = 0 ]; then
    printf 'stale\tthe line is no longer in %s\n' "${files[i]}" >"$out/results/$i"
    return
  fi
  if [ "$at" = -1 ]; then
    printf 'stale\tthe line is in %s more than once; give it an @ anchor\n' "${files[i]}" >"$out/results/$i"
    return
  fi
  awk -v at="$at" -v to="${tos[i]}" 'NR == at { print to; next } { print }' "$out/base/${files[i]}" >"$target"
  {
    echo "== ${names[i]}: ${files[i]}:$at"
    echo "-${froms[i]}"
    echo "+${tos[i]}"
  } >"$log"
  if ! cmake --build "$dir/build" -j "$jobs" >>"$log" 2>&1; then
    result=invalid detail="it does not build"
  elif ! ctest --test-dir "$dir/build" -LE e2e -j "$jobs" --timeout 150 --stop-on-failure >>"$log" 2>&1; then
    result=killed detail="by $(first_failure "$log")"
  elif ! ctest --test-dir "$dir/build" -L e2e -j "$jobs" --stop-on-failure >>"$log" 2>&1; then
    result=killed detail="by $(first_failure "$log")"
  else
    result=survived detail="every test passed; see $log"
  fi
  # Back to the snapshot; its new time makes the next build recompile it.
  cp "$out/base/${files[i]}" "$target"
  printf '%s\t%s\n' "$result" "$detail" >"$out/results/$i"
}

worker() {
  local w=$1 i
  while :; do
    i=$(flock "$out/queue.lock" bash -c 'n=$(cat "$1"); echo $((n + 1)) >"$1"; echo "$n"' _ "$out/queue")
    ((i < count)) || break
    run_mutant "$i" "$w"
    IFS=$'\t' read -r result detail <"$out/results/$i"
    printf '%-8s %s (%s)\n' "$result" "${names[i]}" "$detail"
  done
}

echo "mutation: $count mutants, $workers copies of the tree in $out"
rm -rf "$out/results" "$out/logs"
mkdir -p "$out/results" "$out/logs"
prep=()
for ((w = 1; w <= workers; w++)); do
  prepare_worker "$w" &
  prep+=($!)
done
for p in "${prep[@]}"; do wait "$p" || exit 1; done
echo "mutation: copies built and passing in $((SECONDS - start)) s"

echo 0 >"$out/queue"
pids=()
for ((w = 1; w <= workers; w++)); do
  worker "$w" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done

# --- the table, in the list's order, and the summary
declare -A tally=([killed]=0 [survived]=0 [stale]=0 [invalid]=0)
width=6
for n in "${names[@]}"; do ((${#n} > width)) && width=${#n}; done
echo
printf '%-8s  %-*s  %s\n' result "$width" mutant detail
for ((i = 0; i < count; i++)); do
  IFS=$'\t' read -r result detail <"$out/results/$i"
  tally[$result]=$((${tally[$result]} + 1))
  printf '%-8s  %-*s  %s\n' "$result" "$width" "${names[i]}" "$detail"
done
elapsed=$((SECONDS - start))
printf '\nmutation: %d mutants: %d killed, %d survived, %d stale, %d not building; %dm%02ds\n' \
  "$count" "${tally[killed]}" "${tally[survived]}" "${tally[stale]}" "${tally[invalid]}" \
  $((elapsed / 60)) $((elapsed % 60))
((tally[killed] == count))
