// The argument text the host hands to a command, made from the program's
// own arguments or from the rest of a host line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "abi/limits.h"

namespace velmora::vatix {

// The most characters of an argument text: the plugin reads it into buffers
// of MAX_ARG_LEN with the terminator, and a longer one would be cut.
inline constexpr size_t kArgumentTextLimit = MAX_ARG_LEN - 1;

// Whether the first folder of an absolute POSIX path exists ("/home" for
// "/home/ann/x.txt", "/" for "/"): such a word is a path, not switches
// written together such as "/Q/H".
using FirstFolderTest = std::function<bool(std::u16string_view folder)>;

// Joins the arguments with single spaces; one that holds white space or a
// comma is put in double quotes. Where firstFolderExists is given (Linux),
// a path it accepts, alone or after "@", is written in the drive form
// "Z:/..." so that the command does not take it for a switch.
std::u16string JoinArguments(const std::vector<std::u16string>& arguments,
                             const FirstFolderTest& firstFolderExists = nullptr);

// The same drive form in an argument text as a host line gives it: its
// words are separated by white space outside double quotes, and a path may
// follow a double quote, "@", or both.
std::u16string WithDriveForms(std::u16string_view text, const FirstFolderTest& firstFolderExists);

// Whether a program argument names a file rather than switches: it does not
// begin with "/", or it is a path by the test of this build.
bool NamesFile(const std::u16string& word);

// The argument text as this build hands it to a command: from the program's
// arguments, or from the rest of a host line. False, with the host's message
// in error, when it is longer than kArgumentTextLimit.
bool ProgramArgumentText(const std::vector<std::u16string>& arguments, std::u16string& text,
                         std::u16string& error);
bool LineArgumentText(std::u16string_view rest, std::u16string& text, std::u16string& error);

// False, with the host's message in error, for a text longer than
// kArgumentTextLimit.
bool WithinArgumentLimit(std::u16string_view text, std::u16string& error);

}  // namespace velmora::vatix
