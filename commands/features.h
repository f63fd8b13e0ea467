// The command, the variable function and the internal variables the plugin
// exports to the host.
#pragma once

#include "abi/limits.h"

namespace velmora::vatix {

// VATIX: prints a line of a sayings file. Returns the exit code.
int VatixCommand(const char16_t* arguments);
// @VATIX[...]: the argument text in buffer is replaced by a line. Returns 0,
// -1 for an argument error, -2 for a failed pick.
int VatixFunction(char16_t* buffer);
// _LASTVLINE: the number of the last recorded pick.
int LastVLineVariable(char16_t* buffer);
// _LASTVATIX: the raw text of the line VATIX showed last.
int LastVatixVariable(char16_t* buffer);

// What _LASTVATIX returns: the raw text of the line the command showed
// last, empty until the command has picked a line.
extern char16_t LastLineText[MAX_ARG_LEN];

}  // namespace velmora::vatix
