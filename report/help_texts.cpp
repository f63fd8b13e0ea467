/*
 * Holds the fixed UTF-16 help texts: the command's intro and usage, which /? prints one after the
 * other, the function's syntax, and the descriptions of the two variables that report the last
 * pick.
 */
#include "report/help_texts.h"

namespace velmora::vatix {

const char16_t CommandIntroText[] = u"Display a random line from a text file.\n\n";

// Written straight after CommandIntroText, whose two line feeds leave a blank line before this
// syntax line.
const char16_t CommandUsageText[] =
    u"VATIX /B /H /N:n /NB /Q /T:size /W:width filename\r\n"
    u"\n"
    u"\t/B\tBiased (earlier lines are more likely)\n"
    u"\t/H\tHide attributions\n"
    u"\t/N:\tNumber of previous vatixes to remember (10)  \n"
    u"\t/NB\tno Byte Order Mark\n"
    u"\t/Q\treplace Quote marks and apostrophes\n"
    u"\t/T:\twidth of Tab stops (4)\n"
    u"\t/W:\tdesired columns for Word-wrap\n"
    u"\n"
    u"If no filename is specified, this command will look for an\n"
    u"environment variable named VATIX.\n";

const char16_t FunctionHelpText[] =
    u"Return a random line from a text file.\n"
    u"\n"
    u"%@VATIX[filename,n,flags]\r\n"
    u"\n"
    u"\tfilename\tfile to read (required)\n"
    u"\tn\tnumber of previous vatixes to remember (10)  \n"
    u"\tflags\t1 = biased (earlier lines are more likely)\n"
    u"\t\t128 = hide attributions\n";

// The -1 described here is the value LastLineNumber holds before any pick; numbers count only the
// lines a pick can land on.
const char16_t LastVLineHelpText[] =
    u"Returns the last line number from VATIX or @VATIX.  \n"
    u"\n"
    u"The line number is zero-based.  If neither VATIX nor\n"
    u"@VATIX has returned a line yet, returns -1.\n";

const char16_t LastVatixHelpText[] =
    u"Repeats the last line displayed by the VATIX command.\n"
    u"\n"
    u"The entire line is returned as is; no word-wrapping, tab\n"
    u"expansion, or other character substitution is performed.  If\n"
    u"VATIX has not yet displayed a line, returns an empty string.  \n";

}  // namespace velmora::vatix
