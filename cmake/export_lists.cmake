# The plugin's exports and the host's operations are listed once each, as
# X-macro lists in abi/ (one "X(name, type)" line a function), so
# that the compiler holds the definitions to them; what the linkers take is
# written from those lines.

# The names of header's X-macro list, in its order.
function(vatix_listed_names header out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  # Read whole: a line of a macro ends in a backslash, which would escape
  # the separator of a CMake list of lines.
  file(READ ${header} text)
  string(REGEX MATCHALL "\n *X\\([A-Za-z_]+," entries "${text}")
  list(TRANSFORM entries REPLACE "\n *X\\(([A-Za-z_]+)," "\\1")
  set(${out} ${entries} PARENT_SCOPE)
endfunction()

# Writes a module-definition file that lists names as the exports of the
# DLL named library.
function(vatix_write_def file library)
  list(JOIN ARGN "\n    " names)
  file(CONFIGURE OUTPUT ${file} CONTENT "LIBRARY ${library}\nEXPORTS\n    ${names}\n")
endfunction()

# Makes the program target export the names that follow to the libraries it
# loads, and nothing else.
function(vatix_program_exports target)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports)
  list(JOIN ARGN ";\n  " names)
  file(CONFIGURE OUTPUT ${list} CONTENT "{\n  ${names};\n};\n")
  target_link_options(${target} PRIVATE -Wl,--dynamic-list=${list})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${list})
endfunction()

# Makes the shared library target export the names that follow and nothing
# else: a module-definition file on Windows, a version script elsewhere. A
# listed name that the library does not define fails the link.
function(vatix_export_only target)
  if(WIN32)
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
    vatix_write_def(${def} ${target}.dll ${ARGN})
    target_sources(${target} PRIVATE ${def})
  else()
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    list(JOIN ARGN ";\n    " names)
    file(CONFIGURE OUTPUT ${map} CONTENT "{\n  global:\n    ${names};\n  local:\n    *;\n};\n")
    target_link_options(${target} PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined-version)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()
