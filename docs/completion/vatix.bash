# bash completion for vatix: the options of VATIX and of the host, the
# plugin's switches (in either letter case), file and folder names.

_vatix_files() {
  compopt -o filenames 2>/dev/null
  local file
  while IFS= read -r file; do COMPREPLY+=("$file"); done < <(compgen -f -- "$1")
}

_vatix() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local options="- -B -H -q -n -t -w -l --biased --hide-attribution --blank-line --no-bom
    --no-conversion --quotes --avoid= --tab-size= --width= --code-page= --line=
    -e -f -s --equal --files --short --long --length=
    -m --match= --ignore-case --source
    -c -b -i -U -8 -h --help --version --history --forget --forget-all --from-fortune --"
  local switches="/B /H /LF /NB /NC /Q /N: /T: /W: /CP: /#: /? /??"
  COMPREPLY=()

  case $prev in
    -c | -n | -t | -w | -l | -m | --avoid | --tab-size | --width | --code-page | --line | --length | --match)
      return 0
      ;;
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
  # The value follows a switch that ends in ":" or an option that ends in
  # "=" directly.
  if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == @(/*:|--*=) ]]; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _vatix vatix
