# bash completion for vatix: the host's options, the switches of VATIX (in
# either letter case) and file names.

_vatix_files() {
  compopt -o filenames 2>/dev/null
  local file
  while IFS= read -r file; do COMPREPLY+=("$file"); done < <(compgen -f -- "$1")
}

_vatix() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local options="- -c -b -i -U -8 -h --help --version --history --forget --forget-all --from-fortune --"
  local switches="/B /H /LF /NB /NC /Q /N: /T: /W: /CP: /#: /? /??"
  COMPREPLY=()

  case $prev in
    -c) return 0 ;;
    -b | --history | --forget | --from-fortune)
      _vatix_files "$cur"
      return 0
      ;;
  esac

  case $cur in
    -*) mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur") ;;
    /*)
      # A path may begin with a slash too.
      local switch upper=${cur^^}
      for switch in $switches; do
        [[ $switch == "$upper"* ]] && COMPREPLY+=("$switch")
      done
      _vatix_files "$cur"
      ;;
    *) _vatix_files "$cur" ;;
  esac
  # The value follows a switch that ends in ":" directly.
  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == /*: ]]; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _vatix vatix
