// The one place that states Vatix's version; the resource script reads it.
#pragma once

#define VATIX_VERSION_MAJOR 1
#define VATIX_VERSION_MINOR 2
#define VATIX_VERSION_BUILD 4
#define VATIX_VERSION_REVISION 2
#define VATIX_VERSION_TEXT "1.2.4.2"
#define VATIX_PLATFORM_TEXT "x64"
