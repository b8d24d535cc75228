# The Debian package: `cpack -G DEB` in the build folder makes
# word-jargonix_<version>_<arch>.deb from the install rules.

set(CPACK_PACKAGE_NAME word-jargonix)
set(CPACK_PACKAGE_VENDOR "Word Jargonix")
set(CPACK_PACKAGE_CONTACT "Word Jargonix <jargonix@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writes French management-speak and makes a word processor type it")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://jargonix.example.org")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only what the program needs at run time.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Word Jargonix <jargonix@example.org>")
# The summary above is the first line; CPack indents these.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Word Jargonix writes pipeau: grammatical but empty French
management-speak, one expression from each of nine editable lists a
sentence. Its window makes a document window of its own, or LibreOffice
Writer, look as if it were typing the text by itself, with a key click.
With --print N it writes the text to standard output.")
# Writer is one of two document hosts; the built-in one needs nothing more.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libreoffice-writer)
# The libraries' packages, worked out by dpkg-shlibdeps from the binaries, the
# Writer module's as recommendations: cmake/DebianDependencies.cmake. That
# module finds the office's UNO libraries through its run path, in the
# office's program folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_JARGONIX_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_JARGONIX_OFFICE_LIBRARY_DIR ${LIBREOFFICE_PROGRAM_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/DebianDependencies.cmake)

include(CPack)
