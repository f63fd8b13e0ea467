/*
 * Fills the description record the host reads: names, implemented functions and the version from
 * version.h.
 */
#include "plugin/abi/plugin_info.h"

#include "plugin/abi/version.h"

namespace velmora::vatix {

namespace {
// Static, so the returned address outlives the call and stays the same every time.
PluginInfo record;
}  // namespace

PluginInfo* GetPluginInfo() {
  record.name = u"Vatix";
  record.author = u"The Vatix developers";
  record.email = u"vatix@velmora.example";
  record.webPage = u"https://velmora.example/vatix";
  record.description = u"Vatix cookie plugin";
  record.implements = u"vatix,@vatix,_lastvline,_lastvatix";
  record.major = VATIX_VERSION_MAJOR;
  record.minor = VATIX_VERSION_MINOR;
  record.build = VATIX_VERSION_BUILD;
  return &record;
}

}  // namespace velmora::vatix
