// What the host library offers the host program besides the host operations.
#pragma once

extern "C" {

// Runs the host with the program's arguments (argv[0] is the program) and
// gives the exit status.
int VatixHostMain(int argc, const char16_t* const* argv);
}
