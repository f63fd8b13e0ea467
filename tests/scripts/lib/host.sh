# Shared by the host's end-to-end scripts, which run as
#   bash script <build dir> <source dir>
# natively, or with VATIX_CROSS=TRUE against the Windows build under Wine.
set -u

build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

if [ "${VATIX_CROSS:-}" = TRUE ]; then
  cross=true
  program=("$source_dir/cmake/wine-run" "$build/vatix.exe")
  # Without a display Wine's message box returns at once instead of waiting.
  unset DISPLAY WAYLAND_DISPLAY
  host_line_end=$'\r\n'
  # The first start of a fresh prefix reports its set-up on standard error.
  "${program[@]}" -h >/dev/null 2>&1
else
  cross=false
  program=("$build/vatix")
  host_line_end=$'\n'
  # The pick history goes to the state folder: keep it in the scratch folder.
  export XDG_STATE_HOME="$work/state"
  # So does the cache of converted collections.
  export XDG_CACHE_HOME="$work/cache"
fi
unset VATIX VATIX_PLUGIN VATIX_HOST_VERSION NOLOADMSG noloadmsg
# A bare vatix picks from the user's collection: none, unless a script makes one.
export XDG_DATA_HOME="$work/data"

# The version that abi/version.h states.
vatix_version=$(sed -n 's/^#define VATIX_VERSION_TEXT "\(.*\)"$/\1/p' "$source_dir/abi/version.h")
# A pipe on standard input is what the program picks from when it is given
# no file: the scripts give it one only where they mean to.
exec </dev/null

vatix() { "${program[@]}" "$@"; }

# The program held to file permissions as any user is: root runs it without
# the capabilities that pass them. (Natively.)
vatix_held_to_permissions() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --bounding-set=-dac_override,-dac_read_search -- "${program[@]}" "$@"
  else
    "${program[@]}" "$@"
  fi
}

# A file name as the program under test takes it.
host_path() {
  if $cross; then
    local path=${1//\//\\}
    printf 'Z:%s' "$path"
  else
    printf '%s' "$1"
  fi
}

# The full name the host reports for an existing file.
full_name() {
  if $cross; then host_path "$(realpath "$1")"; else realpath "$1"; fi
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_eq ACTUAL EXPECTED WHAT
expect_eq() {
  [ "$1" = "$2" ] || fail "$3"$'\n'"  expected: $(printf %q "$2")"$'\n'"  got:      $(printf %q "$1")"
}

# expect_contains TEXT PART WHAT
expect_contains() {
  case "$1" in
    *"$2"*) ;;
    *) fail "$3"$'\n'"  missing:  $(printf %q "$2")"$'\n'"  in:       $(printf %q "$1")" ;;
  esac
}

# expect_lacks TEXT PART WHAT
expect_lacks() {
  case "$1" in
    *"$2"*) fail "$3"$'\n'"  found:    $(printf %q "$2")"$'\n'"  in:       $(printf %q "$1")" ;;
  esac
}

# expect_file FILE EXPECTED WHAT: the file holds exactly that text.
expect_file() {
  printf '%s' "$2" >"$work/.expected"
  cmp -s "$1" "$work/.expected" ||
    fail "$3"$'\n'"  expected: $(printf %q "$2")"$'\n'"  got:      $(printf %q "$(cat "$1"; printf .)")"
}

# The bytes of a file as hexadecimal pairs.
hex() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
