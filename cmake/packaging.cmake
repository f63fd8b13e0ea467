# Packages made by CPack from a build: a Debian package of the Linux build
# (cpack -G DEB) and a zip of the Windows plugin (cpack -G ZIP). What they
# hold is what the build installs.

vatix_version_macro(VATIX_COMPANY vendor)
vatix_version_macro(VATIX_WEB_PAGE web_page)

set(CPACK_PACKAGE_NAME vatix)
set(CPACK_PACKAGE_VENDOR ${vendor})
# Stated beside the changelog that names the same maintainer (docs/).
set(CPACK_PACKAGE_CONTACT ${VATIX_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${web_page})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random sayings from a text file, avoiding recent picks")
# Debian shows the description as it is written: lines within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Vatix shows a randomly chosen line of a text file of sayings,
avoiding the lines it chose recently, and can reformat it: tabs, typographic
quotes, attributions and word wrap. It is a plugin for the Take Command
command processor. This package holds its Linux build, the command vatix.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# What is shipped carries no debug information; the build folder keeps it.
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Vatix-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The libraries live in a private folder, which the dynamic loader never
  # searches, yet CPack calls ldconfig for every library below usr/lib.
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_without_ldconfig.cmake)
endif()

include(CPack)
