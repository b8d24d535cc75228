# The warnings every target of ours is built with, in one place: interface
# targets that jargonix_use_warnings() (below) links into each compiled target
# of the project, so that a new library, test or tool gets them without
# anyone having to remember.
#
# The program's own code is also built with the Qt definitions that forbid
# silent conversions between QString and const char* / QByteArray: each text
# says what it is (QStringLiteral for ours, fromUtf8 / fromLocal8Bit for what
# comes from outside). The tests and benchmarks, which compare with literal
# texts all the time, are spared that one.

# Off by default, so that a newer compiler's new warning does not stop a user's
# build; on in CI (which runs with CI=true), where a warning must stop the line.
if("$ENV{CI}")
  set(werror_default ON)
else()
  set(werror_default OFF)
endif()
option(JARGONIX_WERROR "Treat compiler warnings as errors" ${werror_default})

add_library(jargonix_warnings INTERFACE)
# Those the best-kept Qt projects build with: each has found real faults
# (a local hiding a member, a C cast hiding a sign or constness, a float
# silently widened, a format string that is not one). Some are C++'s only:
# the Wayland protocols' glue is C. -Wsign-conversion is not among them: on
# the program's code it fires at 22 places, none a fault (list numbers and
# option numbers, never negative, indexing a std::array; a Qt size indexing a
# std::vector; two flag constants of the C headers), and casts at each would
# hide the next real one as well as any.
set(cxx "$<COMPILE_LANGUAGE:CXX>")
target_compile_options(jargonix_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  -Wshadow $<${cxx}:-Wnon-virtual-dtor> $<${cxx}:-Wold-style-cast> -Wcast-align $<${cxx}:-Woverloaded-virtual>
  -Wdouble-promotion -Wformat=2
  $<$<BOOL:${JARGONIX_WERROR}>:-Werror>)

add_library(jargonix_program_warnings INTERFACE)
target_link_libraries(jargonix_program_warnings INTERFACE jargonix_warnings)
# The program's own code is also told of null pointers it may dereference;
# in the tests, which inline much more of the standard library and Qt at -O2
# (istreambuf_iterator, vector::size, QWidget::isVisible through QPointer),
# it warns only of those libraries' own code.
target_compile_options(jargonix_program_warnings INTERFACE -Wnull-dereference)
target_compile_definitions(jargonix_program_warnings INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

# Links the warnings into every target that compiles code, in `dir` and the
# folders below it. Called once, after all the add_subdirectory calls.
function(jargonix_use_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    if(dir MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
      target_link_libraries(${target} PRIVATE jargonix_warnings)
    else()
      target_link_libraries(${target} PRIVATE jargonix_program_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    jargonix_use_warnings(${subdir})
  endforeach()
endfunction()
