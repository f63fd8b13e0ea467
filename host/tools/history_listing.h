// The host's tools over the pick history: listing what the store remembers
// and forgetting it, through the same store operations as a pick.
#pragma once

#include <string>

#include "host/base/exit_status.h"
#include "host/base/output.h"

namespace velmora::vatix {

// One line per remembered file: its name, ":" and the line numbers picked
// from it, the newest first. With a file name, that file's line alone.
// Gives the exit status: kFailure when the file has no history, kUnreadable
// when the store cannot be read (a store not made yet is an empty one).
ExitStatus ListHistory(const std::u16string* file, OutputStream& out, const HostReport& report);

// Forgets the file's history, as a pick with n = 0 does. kFailure when it
// had none, kUnreadable when the store cannot be opened or the change cannot
// be written (the store then stays as it was where it keeps changes until it
// is closed).
ExitStatus ForgetHistory(const std::u16string& file, const HostReport& report);

// Empties the store; kUnreadable, as above, when that cannot be done.
ExitStatus ForgetAllHistories(const HostReport& report);

}  // namespace velmora::vatix
