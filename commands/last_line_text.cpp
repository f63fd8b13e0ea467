/*
 * Defines the _LASTVATIX buffer; static storage starts it zeroed, so empty.
 */
#include "commands/last_line_text.h"

namespace velmora::vatix {

char16_t LastLineText[MAX_ARG_LEN];

}  // namespace velmora::vatix
