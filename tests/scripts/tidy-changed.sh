#!/usr/bin/env bash
# scripts/tidy.sh --changed on a small repository of its own: a finding in a changed source or in a
# header it includes, however deep, is reported; an old finding in an untouched source is not; and
# whenever the clean commit cannot be trusted every source is checked again.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
failures=0
fail() {
    echo "tidy-changed: $1" >&2
    failures=$((failures + 1))
}

mkdir -p "$repo/scripts" "$repo/src/lib" "$repo/src/use" "$repo/src/other" "$repo/tests/lib" "$repo/build"
cp "$here/scripts/tidy.sh" "$repo/scripts/"
cp "$here/.clang-tidy" "$repo/"
cd "$repo"
cat >src/lib/Box.h <<'EOF'
#pragma once
inline int boxed(int value) { return value + 1; }
EOF
cat >src/lib/Wrap.h <<'EOF'
#pragma once
#include "lib/Box.h"
inline int wrapped(int value) { return boxed(value) * 2; }
EOF
echo '#include "lib/Box.h"
int box() { return boxed(1); }' >src/lib/Box.cpp
echo '#include "lib/Wrap.h"
int use() { return wrapped(1); }' >src/use/User.cpp
echo '#include "lib/Box.h"
int boxTest() { return boxed(2); }' >tests/lib/BoxTest.cpp
# An old finding the clean commit is trusted to have: only a full run reports it again.
echo 'int* lone() { return 0; }' >src/other/Lone.cpp
# A source no target builds yet: once one does, it is checked.
echo 'int* later() { return 0; }' >src/use/Later.cpp
python3 -c '
import json, sys
root = sys.argv[1]
files = ["src/lib/Box.cpp", "src/use/User.cpp", "src/other/Lone.cpp", "tests/lib/BoxTest.cpp"]
json.dump([{"directory": root + "/build", "file": root + "/" + f,
            "command": "clang++ -std=c++20 -I" + root + "/src -c " + root + "/" + f} for f in files],
          open(root + "/build/compile_commands.json", "w"))
' "$repo"
echo '/build/' >.gitignore
git init -q
git -c user.name=t -c user.email=t@t add -A
git -c user.name=t -c user.email=t@t commit -qm clean
version=$(clang-tidy --version | sed -n 's/.*LLVM version \([^ ]*\).*/\1/p')
# Each source's flags as a full run records them.
bash scripts/tidy.sh build >/dev/null 2>&1 || true
cp build/tidy/flags build/clean-flags
mark() {
    printf 'commit %s\nclang-tidy %s\n' "$1" "${2:-$version}" >.tidy-clean
    cat build/clean-flags >>.tidy-clean
}
mark "$(git rev-parse HEAD)"

# Runs tidy.sh --changed; the output is in $out, the sources it checked in $checked.
run() {
    status=0
    out=$(bash scripts/tidy.sh --changed build 2>&1) || status=$?
    checked=$(python3 -c '
import json, sys
print(" ".join(sorted(e["file"].split("/", 3)[-1] for e in json.load(open(sys.argv[1])))))
' build/tidy/compile_commands.json 2>/dev/null || true)
}
expect() { # description, status, checked sources ("-" for none), grep patterns the output must hold...
    local what=$1 want=$2 sources=$3
    shift 3
    [ "$status" -eq "$want" ] || fail "$what: exit $status, not $want: $out"
    if [ "$sources" = - ]; then
        grep -q '0 sources' <<<"$out" || fail "$what: checked sources: $out"
    elif [ "$checked" != "$sources" ]; then
        fail "$what: checked [$checked], not [$sources]"
    fi
    for pattern in "$@"; do
        grep -qE "$pattern" <<<"$out" || fail "$what: no '$pattern' in: $out"
    done
}

run
expect "nothing changed" 0 - 'tidy: no findings'

echo 'inline int* nothing() { return 0; }' >>src/lib/Box.h
run
expect "a finding in a header two includes deep" 1 \
    "src/lib/Box.cpp src/use/User.cpp tests/lib/BoxTest.cpp" \
    '^src/lib/Box\.h:3:[0-9]+: warning: .*modernize-use-nullptr' 'tidy: 1 findings'
grep -q 'src/other/Lone.cpp' <<<"$out" && fail "the untouched source's old finding was reported: $out"
git checkout -q src/lib/Box.h

echo 'int* used() { return 0; }' >>src/use/User.cpp
git -c user.name=t -c user.email=t@t commit -qam 'a committed change'
echo 'int* fresh() { return 0; }' >src/use/Fresh.cpp
cp build/compile_commands.json build/clean_commands.json
python3 -c '
import json
db = json.load(open("build/compile_commands.json"))
db.append(dict(db[1], file=db[1]["file"].replace("User", "Fresh"), command=db[1]["command"].replace("User", "Fresh")))
json.dump(db, open("build/compile_commands.json", "w"))
'
run
expect "a committed change and a new file" 1 "src/use/Fresh.cpp src/use/User.cpp" \
    '^src/use/User\.cpp:3:[0-9]+: warning: ' '^src/use/Fresh\.cpp:1:[0-9]+: warning: '
rm src/use/Fresh.cpp
mv build/clean_commands.json build/compile_commands.json
git reset -q --hard HEAD~1

cp build/compile_commands.json build/clean_commands.json
python3 -c '
import json
db = json.load(open("build/compile_commands.json"))
db[1]["command"] += " -DNEW_FLAG"
db.append(dict(db[1], file=db[1]["file"].replace("User", "Later"), command=db[1]["command"].replace("User", "Later")))
json.dump(db, open("build/compile_commands.json", "w"))
'
run
expect "new flags for an unchanged source, and a source new to the build" 1 "src/use/Later.cpp src/use/User.cpp" \
    '^src/use/Later\.cpp:1:[0-9]+: warning: ' 'tidy: 1 findings'
mv build/clean_commands.json build/compile_commands.json

mark 0123456789abcdef0123456789abcdef01234567
run
expect "a clean commit this clone lacks" 1 "src/lib/Box.cpp src/other/Lone.cpp src/use/User.cpp tests/lib/BoxTest.cpp" \
    'not in this clone' '^src/other/Lone\.cpp:1:'
rm .tidy-clean
run
expect "no clean commit" 1 "src/lib/Box.cpp src/other/Lone.cpp src/use/User.cpp tests/lib/BoxTest.cpp" \
    'names no clean commit' '^src/other/Lone\.cpp:1:'

mark "$(git rev-parse HEAD)" 0.0.1
run
expect "another clang-tidy" 1 "src/lib/Box.cpp src/other/Lone.cpp src/use/User.cpp tests/lib/BoxTest.cpp" \
    'clang-tidy 0\.0\.1' '^src/other/Lone\.cpp:1:'

mark "$(git rev-parse HEAD)"
echo '# changed' >>.clang-tidy
run
expect "changed checks" 1 "src/lib/Box.cpp src/other/Lone.cpp src/use/User.cpp tests/lib/BoxTest.cpp" \
    'the checks changed' '^src/other/Lone\.cpp:1:'

git checkout -q .clang-tidy
# --record names the commit only when every source is clean and nothing is left uncommitted.
rm .tidy-clean
bash scripts/tidy.sh --record build >/dev/null 2>&1 || true
[ ! -f .tidy-clean ] || fail "a run with a finding recorded a clean commit"
echo 'int* lone() { return nullptr; }' >src/other/Lone.cpp
bash scripts/tidy.sh --record build >/dev/null 2>&1 || true
[ ! -f .tidy-clean ] || fail "a clean run of an uncommitted tree recorded a clean commit"
git -c user.name=t -c user.email=t@t commit -qam 'the old finding fixed'
status=0
out=$(bash scripts/tidy.sh --record build 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "a clean run failed: $out"
grep -qx "commit $(git rev-parse HEAD)" .tidy-clean || fail "the clean commit is not recorded: $(cat .tidy-clean)"
grep -q '^flags [0-9a-f]* src/use/User.cpp$' .tidy-clean || fail "no flags recorded: $(cat .tidy-clean)"
git -c user.name=t -c user.email=t@t add .tidy-clean
git -c user.name=t -c user.email=t@t commit -qm 'the clean commit recorded'
run
expect "right after recording" 0 - 'tidy: no findings'

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "tidy-changed: every case behaved"
