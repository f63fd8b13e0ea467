// What the host library offers the host program besides the host operations.
#pragma once

extern "C" {

// The program's arguments as the system hands them over: UTF-16 on Windows,
// the system's bytes elsewhere, so that the program converts nothing and
// carries no C++ runtime of its own (each one costs every run its loading).
#ifdef _WIN32
typedef char16_t VatixArgumentUnit;
#else
typedef char VatixArgumentUnit;
#endif

// Runs the host with the program's arguments (argv[0] is the program) and
// gives the exit status.
int VatixHostMain(int argc, const VatixArgumentUnit* const* argv);
}
