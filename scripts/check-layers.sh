#!/usr/bin/env bash
# Checks that includes run one way: between the engine layer's modules only downward (the order of
# src/platform/README.md), the engine layer never into the game or the app, the game never into
# devices or the app, no device library header outside src/device and src/app, and no header with the
# full JSON library (headers name its types through nlohmann/json_fwd.hpp; it is slow to compile).
set -euo pipefail
cd "$(dirname "$0")/../src"

mapfile -t order < <(sed -n 's/^- `\([a-z]*\)\/`.*/\1/p' platform/README.md)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

faults=0
fault() { echo "layers: $1" >&2; faults=$((faults + 1)); }

while IFS= read -r file; do
    module=$(cut -d/ -f2 <<<"$file")
    [[ -n "${rank[$module]+x}" ]] || { fault "$file is in no listed module"; continue; }
    while IFS= read -r included; do
        target=${included%%/*}
        if [[ -z "${rank[$target]+x}" ]]; then
            fault "$file includes platform/$included, in no listed module"
        elif ((rank[$target] > rank[$module])); then
            fault "$file ($module) includes platform/$included ($target), a module above it"
        fi
    done < <(sed -n 's/^#include "platform\/\([^"]*\)".*/\1/p' "$file")
done < <(find platform -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) | sort)

while IFS= read -r hit; do fault "the engine layer reaches up: $hit"; done \
    < <(grep -rn '#include "\(game\|app\|device\)/' platform || true)
while IFS= read -r hit; do fault "the game reaches a device or the app: $hit"; done \
    < <(grep -rn '#include "\(app\|device\)/' game || true)
while IFS= read -r hit; do fault "a device library outside src/device and src/app: $hit"; done \
    < <(grep -rnE '#include <(GLFW/|GLES|EGL/|AL/|sqlite3|stb/|emscripten)' platform game || true)
while IFS= read -r hit; do fault "a header includes the full JSON library (use nlohmann/json_fwd.hpp): $hit"; done \
    < <(grep -rn --include='*.h' '#include <nlohmann/json.hpp>' . || true)

if ((faults > 0)); then
    echo "layers: $faults include(s) run the wrong way" >&2
    exit 1
fi
echo "layers: ${#order[@]} modules, every include runs downward"
