# Install step of ui/CMakeLists.txt: writes the desktop entry from
# `template` to `destination`, with Exec naming `launcher` by its absolute
# path under the prefix of this installation. Relative paths are taken
# under CMAKE_INSTALL_PREFIX; DESTDIR is honoured as by install().
foreach(var launcher destination)
  if(NOT IS_ABSOLUTE "${${var}}")
    set(${var} "${CMAKE_INSTALL_PREFIX}/${${var}}")
  endif()
endforeach()

# An Exec argument with a space is quoted; the characters that would also
# need escaping inside quotes have no place in an installation prefix.
if(launcher MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "The launcher's path cannot be written in a desktop entry: ${launcher}")
endif()
if(launcher MATCHES "[ \t]")
  set(VORNAK_MENU_START "\"${launcher}\"")
else()
  set(VORNAK_MENU_START "${launcher}")
endif()

set(destination "$ENV{DESTDIR}${destination}")
message(STATUS "Installing: ${destination}")
configure_file("${template}" "${destination}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
