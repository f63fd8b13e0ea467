// The prefix written before every error message of the plugin.
#pragma once

namespace velmora::vatix {

// Writes "Vatix plugin: " to standard error and, inside a batch file, the
// batch file's name and line. The caller then writes its own message.
int ShowErrorPrefix();

// The standard error handle the host's Qprintf takes.
void* StdErr();
// The standard output handle the host's QPutc and QueryIsConsole take.
void* StdOut();

}  // namespace velmora::vatix
