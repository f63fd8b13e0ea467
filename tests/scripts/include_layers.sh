#!/usr/bin/env bash
# The one-way rule between the layers (ARCHITECTURE.md): a source file
# includes headers of its own layer or of the layers below it, and only the
# platform layer includes the system's headers (the plugin's DllMain aside).
# Fails naming every include that crosses a layer upward.
set -u
source_dir=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$source_dir" || exit 1

# Each layer and the layers it may include, its own first. A file's layer
# is its folder; the platform's own folders (posix/, win32/) are the
# platform layer.
declare -A may_include=(
  [platform]="platform"
  [abi]="abi"
  [report]="report abi platform"
  [parsing]="parsing report abi platform"
  [engine]="engine report abi platform"
  [format]="format parsing report abi platform"
  [commands]="commands engine format parsing report abi platform"
  [plugin]="plugin commands engine format parsing report abi platform"
  [host/base]="host/base abi platform"
  [host/lines]="host/lines host/base abi platform"
  [host/cli]="host/cli host/lines host/base engine parsing abi platform"
  [host/tools]="host/tools host/cli host/lines host/base engine format abi platform"
  [host/session]="host/session host/tools host/cli host/lines host/base abi platform"
)

# The layer of a path, or nothing for a file outside the layers.
layer_of() {
  local folder=${1%/*}
  [[ $folder == platform/* ]] && folder=platform
  [ -n "${may_include[$folder]+x}" ] && echo "$folder"
}

# System headers that mean a call into the operating system.
system_headers='regex\.h|locale\.h|windows\.h|winver\.h|unistd\.h|fcntl\.h|dlfcn\.h|signal\.h|termios\.h|pwd\.h|sys/'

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
