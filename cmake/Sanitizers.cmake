# Builds for finding memory errors and undefined behaviour.
#
# JARGONIX_SANITIZE: everything with AddressSanitizer (which brings
# LeakSanitizer) and UndefinedBehaviorSanitizer, for a Debug build whose tests
# then fail on any report. .ci/sanitizers runs the whole suite so.
#
# JARGONIX_FUZZ (clang only): the same, plus libFuzzer's coverage, and the
# fuzz targets of fuzz/. .ci/fuzz runs them.
#
# Every object gets the flags, not only our targets': a sanitizer must see
# all the code it watches. UndefinedBehaviorSanitizer stops at its first
# report instead of printing and going on, so that a test or a fuzz run fails.

option(JARGONIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(JARGONIX_FUZZ "Build the fuzz targets (clang's libFuzzer)" OFF)

if(JARGONIX_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "JARGONIX_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(JARGONIX_SANITIZE OR JARGONIX_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(JARGONIX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The office's remote objects are proxies made at run time by its bridge,
# without C++ type information: the vptr check takes every call to them for a
# wrong type. Code that talks to the office (it links jargonix_uno) goes
# without that one check.
function(jargonix_sanitizers_spare_office)
  if((JARGONIX_SANITIZE OR JARGONIX_FUZZ) AND TARGET jargonix_uno)
    target_compile_options(jargonix_uno INTERFACE -fno-sanitize=vptr)
  endif()
endfunction()
