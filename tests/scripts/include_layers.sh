#!/usr/bin/env bash
# The one-way rule between the layers (ARCHITECTURE.md): a source file
# includes headers of its own layer or of the layers below it, and only the
# platform layer includes the system's headers (the plugin's DllMain aside).
# Fails naming every include that crosses a layer upward.
set -u
source_dir=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$source_dir" || exit 1

# Each layer and the layers it may include, its own first; the longest
# folder that holds a file is its layer.
declare -A may_include=(
  [platform]="platform"
  [plugin/abi]="plugin/abi"
  [plugin/core]="plugin/core plugin/abi platform"
  [commands/parsing]="commands/parsing plugin/core plugin/abi platform"
  [engine]="engine plugin/core plugin/abi platform"
  [format]="format commands/parsing plugin/core plugin/abi platform"
  [commands]="commands engine format commands/parsing plugin/core plugin/abi platform"
  [plugin]="plugin commands engine format commands/parsing plugin/core plugin/abi platform"
  [host]="host engine plugin/abi platform"
)

# The layer of a path: its longest leading folder that is a layer.
layer_of() {
  local folder=${1%/*}
  while [ -n "$folder" ]; do
    [ -n "${may_include[$folder]+x}" ] && { echo "$folder"; return; }
    [ "$folder" = "${folder%/*}" ] && break
    folder=${folder%/*}
  done
}

# System headers that mean a call into the operating system.
system_headers='windows\.h|winver\.h|unistd\.h|fcntl\.h|dlfcn\.h|signal\.h|termios\.h|pwd\.h|sys/'

crossings=0
checked=0
while IFS= read -r file; do
  own=$(layer_of "$file")
  [ -n "$own" ] || continue
  checked=$((checked + 1))
  while IFS=: read -r line directive; do
    target=${directive#\#include }
    target=${target%% *}
    allowed=no
    if [[ $target == \<* ]]; then
      [[ $target =~ ^\<($system_headers) ]] || allowed=yes
      [[ $own == platform ]] && allowed=yes
      [[ $file == plugin/exports.cpp && $target == "<windows.h>" ]] && allowed=yes
    else
      target=${target//\"/}
      theirs=$(layer_of "$target")
      for layer in ${may_include[$own]}; do
        [ "$layer" = "$theirs" ] && allowed=yes
      done
    fi
    if [ $allowed = no ]; then
      echo "$file:$line: $own includes $target"
      crossings=$((crossings + 1))
    fi
  done < <(grep -n '^#include ' "$file")
done < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n')

echo "$checked files checked, $crossings includes cross a layer upward"
[ "$checked" -gt 0 ] && [ "$crossings" -eq 0 ]
