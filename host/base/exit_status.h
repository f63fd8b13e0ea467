// The exit statuses of the host program, as its manual lists them. A host
// line passes on the status the plugin's command gives, which is one of
// these where the plugin follows the same rules.
#pragma once

namespace velmora::vatix {

// Not scoped: a status is also a number, compared and passed on as one.
enum ExitStatus : int {
  // Done, or help shown; for --match, a saying matched.
  kSuccess = 0,
  // A wrong argument or option, no file named, a line too long, output that
  // cannot be written, no plugin, no history of the file named; for
  // --match, no saying matched.
  kFailure = 1,
  // Nothing to pick from: a file, folder, list, collection's cache or
  // standard input that cannot be read or used, or no saying of the length
  // asked for; a history store that cannot be read or written; for
  // --match, as for grep, any error, a pattern refused included.
  kUnreadable = 2,
};

}  // namespace velmora::vatix
