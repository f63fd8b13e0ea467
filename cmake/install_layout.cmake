# Where an installation puts each product. The program finds the host library
# and the plugin in a folder of their own through a RUNPATH relative to
# itself, so an installed tree works wherever it is moved.
include(GNUInstallDirs)
set(VATIX_INSTALL_LIBDIR lib/vatix)
set(VATIX_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vatix)
file(RELATIVE_PATH VATIX_LIBDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${VATIX_INSTALL_LIBDIR})
