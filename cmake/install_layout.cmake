# Where an installation puts each product. The program finds the plugin in a
# folder of its own relative to itself, so an installed tree works wherever
# it is moved.
include(GNUInstallDirs)
set(VATIX_INSTALL_LIBDIR lib/vatix)
set(VATIX_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vatix)
# The default collection a bare vatix picks from when the user has none.
set(VATIX_INSTALL_COLLECTIONDIR ${CMAKE_INSTALL_DATADIR}/vatix)
# Where Debian's zsh looks for the completions that packages bring (its
# site-functions folder is for the administrator's own).
set(VATIX_INSTALL_ZSHDIR ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
file(RELATIVE_PATH VATIX_LIBDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${VATIX_INSTALL_LIBDIR})
file(RELATIVE_PATH VATIX_COLLECTION_FROM_BINDIR /${CMAKE_INSTALL_BINDIR}
     /${VATIX_INSTALL_COLLECTIONDIR})
