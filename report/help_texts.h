// The help texts of the command, the function and the variables.
#pragma once

namespace velmora::vatix {

extern const char16_t CommandIntroText[];
extern const char16_t CommandUsageText[];
extern const char16_t FunctionHelpText[];
extern const char16_t LastVLineHelpText[];
extern const char16_t LastVatixHelpText[];

}  // namespace velmora::vatix
