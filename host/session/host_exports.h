// What the host offers the host program besides the host operations: the
// way in, which TakeCmd.dll exports on Windows.
#pragma once

extern "C" {

// The program's arguments as the system hands them over: UTF-16 on Windows,
// the system's bytes elsewhere. The host converts them.
#ifdef _WIN32
typedef char16_t VatixArgumentUnit;
#else
typedef char VatixArgumentUnit;
#endif

// Runs the host with the program's arguments (argv[0] is the program) and
// gives the exit status.
int VatixHostMain(int argc, const VatixArgumentUnit* const* argv);
}
