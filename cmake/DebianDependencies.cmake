# Read by cpack before it builds the Debian package (CPACK_PROJECT_CONFIG_FILE):
# the libraries' packages, worked out by dpkg-shlibdeps from the binaries of the
# build folder. The program and the modules that it loads for every user go to
# Depends; the Writer module's own (the office's UNO libraries) go to
# Recommends, beside LibreOffice itself: that module is loaded only for
# --host writer, which is of no use without an office, and when the libraries
# are missing the program says so in French instead of failing to start.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(work "${CPACK_JARGONIX_BUILD_DIR}/_shlibdeps")
file(REMOVE_RECURSE "${work}")
# dpkg-shlibdeps wants a source package's control file, even an empty one.
file(WRITE "${work}/debian/control" "")
set(required "-e${CPACK_JARGONIX_BUILD_DIR}/word-jargonix")
set(recommended "")
file(GLOB modules "${CPACK_JARGONIX_BUILD_DIR}/libjargonix-*.so")
foreach(module IN LISTS modules)
  if(module MATCHES "/libjargonix-writer\\.so$")
    list(APPEND recommended "-e${module}")
  else()
    list(APPEND required "-e${module}")
  endif()
endforeach()
if(recommended)
  list(PREPEND recommended "-dRecommends")
endif()
execute_process(
  COMMAND dpkg-shlibdeps -O "-l${CPACK_JARGONIX_OFFICE_LIBRARY_DIR}" -dDepends ${required} ${recommended}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE found
  ERROR_VARIABLE problems
  RESULT_VARIABLE status)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${problems}")
endif()
if(found MATCHES "shlibs:Depends=([^\n]*)")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
if(found MATCHES "shlibs:Recommends=([^\n]*)")
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", ${CMAKE_MATCH_1}")
endif()
