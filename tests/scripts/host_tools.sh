#!/usr/bin/env bash
# The host's own tools: --version and the fortune converter.
. "$(dirname "$0")/lib/host.sh" "$@"

version=$(sed -n 's/^#define VATIX_VERSION_TEXT "\(.*\)"$/\1/p' "$source_dir/abi/version.h")
vatix --version >"$work/out" 2>"$work/err"
expect_eq "$?" 0 "--version: status"
expect_file "$work/out" "vatix $version$host_line_end" "--version: the version"
vatix --version x >"$work/out" 2>"$work/err"
expect_eq "$?" 1 "--version with an argument: status"

# A small collection in fortune's form, and one that cannot be read.
printf '%s\n' "A short one." "%" "Two lines," "  the second indented." "%" "" "%" \
  "Well done is better" "than well said." "	-- Benjamin Franklin," "	   Poor Richard" "%" \
  "Crème brûlée." \
  >"$work/wisdom"
printf '%s\n' "Second collection." "    — Ann" >"$work/more"
sayings="A short one.$host_line_end"
sayings+="Two lines,¶  the second indented.$host_line_end"
sayings+="Well done is better¶than well said.§Benjamin Franklin, Poor Richard$host_line_end"
sayings+="Crème brûlée.$host_line_end"
sayings+="Second collection.§Ann$host_line_end"
vatix --from-fortune "$(host_path "$work/wisdom")" "$(host_path "$work/more")" \
  >"$work/sayings.txt" 2>"$work/err"
expect_eq "$?" 0 "--from-fortune: status"
expect_file "$work/sayings.txt" "$sayings" "--from-fortune: one saying a line, UTF-8"
expect_eq "$(cat "$work/err")" "" "--from-fortune: no errors"

vatix --from-fortune "$(host_path "$work/none")" "$(host_path "$work/more")" \
  >"$work/out" 2>"$work/err"
expect_eq "$?" 2 "--from-fortune with a missing collection: status"
expect_contains "$(cat "$work/err")" "vatix: cannot read" "--from-fortune with a missing collection: message"
expect_file "$work/out" "Second collection.§Ann$host_line_end" "--from-fortune: the other collections still run"

# The converted file as sayings: the attribution set off.
vatix '/#2' /NB "$(host_path "$work/sayings.txt")" >"$work/out"
expect_file "$work/out" "Well done is better${host_line_end}than well said.$host_line_end$host_line_end\
                    -- Benjamin Franklin, Poor Richard$host_line_end" \
  "a converted saying as VATIX shows it"

finish
