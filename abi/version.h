// The one place that states what Vatix is called, who makes it and which
// version it is; the plugin's record, its resource script and the packages
// (through CMake) read it.
#pragma once

#define VATIX_NAME "Vatix"
#define VATIX_AUTHOR "The Vatix developers"
#define VATIX_EMAIL "vatix@velmora.example"
#define VATIX_WEB_PAGE "https://velmora.example/vatix"
#define VATIX_COMPANY "Velmora"

#define VATIX_VERSION_MAJOR 1
#define VATIX_VERSION_MINOR 2
#define VATIX_VERSION_BUILD 4
#define VATIX_VERSION_REVISION 2
#define VATIX_VERSION_TEXT "1.2.4.2"
#define VATIX_PLATFORM_TEXT "x64"
