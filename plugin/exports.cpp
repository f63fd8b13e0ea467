// The functions Take Command calls, by their undecorated names. Each hands
// over to the part of the plugin that does the work.
#include <new>
#include <type_traits>

#include "abi/plugin_exports.h"
#include "commands/features.h"
#include "plugin/plugin_interface.h"
#include "report/error_prefix.h"

namespace {

// Nothing may unwind into the host: a call that runs out of memory is
// reported and ends with the caller's failure result instead.
template <typename Call>
int Guarded(int failure, Call call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    velmora::vatix::ReportError(u"Out of memory\r\n");
  } catch (...) {
  }
  return failure;
}

}  // namespace

// Declared from the list: a definition below whose type is not the listed
// one does not compile, and a listed one left undefined does not link.
extern "C" {
#define VATIX_DECLARE_EXPORT(name, type) std::type_identity_t<type> name;
VATIX_PLUGIN_EXPORTS(VATIX_DECLARE_EXPORT)
#undef VATIX_DECLARE_EXPORT

velmora::vatix::PluginInfo* GetPluginInfo() { return velmora::vatix::GetPluginInfo(); }
int InitializePlugin() {
  return Guarded(0, [] { return velmora::vatix::InitializePlugin(); });
}
int ShutdownPlugin() { return velmora::vatix::ShutdownPlugin(); }
int Help(const char16_t* name) {
  return Guarded(0, [=] { return velmora::vatix::Help(name); });
}
int Usage(const char16_t* name, char16_t* buffer) { return velmora::vatix::Usage(name, buffer); }

int vatix(const char16_t* arguments) {
  return Guarded(2, [=] { return velmora::vatix::VatixCommand(arguments); });
}
int f_vatix(char16_t* buffer) {
  return Guarded(-2, [=] { return velmora::vatix::VatixFunction(buffer); });
}
int _lastvline(char16_t* buffer) { return velmora::vatix::LastVLineVariable(buffer); }
int _lastvatix(char16_t* buffer) { return velmora::vatix::LastVatixVariable(buffer); }
}

#ifdef _WIN32
#include <windows.h>

// Nothing to set up or tear down for any reason the loader calls with.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
