# Helpers that give every folder of src/ its own library target.
#
# Each target sees only the headers of the targets it links: its folder is exposed through a per-target include
# root in the build tree (<build>/include/<name>/<name> -> src/<name>), so `#include "player/X.h"` from a target
# that does not depend on `player` fails to compile instead of quietly working.

add_library(gemshaft_options INTERFACE)
target_compile_options(gemshaft_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${GEMSHAFT_WERROR}>:-Werror>
  # g++ 12 at -O3 reports overlapping copies inside std::string's own operator+ (a known false positive).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(GEMSHAFT_SANITIZE)
  # No recovery: the first report fails the test that caused it.
  target_compile_options(gemshaft_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                    -fno-omit-frame-pointer)
  target_link_options(gemshaft_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(GEMSHAFT_FUZZ)
  # Coverage for the fuzzer to steer by, and the address sanitizer so that a bad read is a finding, not luck.
  # Without the check of calls through function pointers: clang 14 cannot place its data in front of a coroutine
  # with coverage on ("Cannot represent a difference across sections").
  target_compile_options(gemshaft_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                    -fno-sanitize=function -fno-sanitize-recover=all
                                                    -fno-omit-frame-pointer)
  target_link_options(gemshaft_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# gemshaft_library(NAME [DIR dir] [EXCLUDE regex] DEPENDS targets... [PUBLIC_LIBS libs...])
function(gemshaft_library name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "DEPENDS;PUBLIC_LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${PROJECT_SOURCE_DIR}/src/${name})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    list(FILTER headers EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${ARG_DIR})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${rel})
    file(CREATE_LINK ${ARG_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC gemshaft_options ${ARG_DEPENDS} ${ARG_PUBLIC_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE gemshaft_options ${ARG_DEPENDS} ${ARG_PUBLIC_LIBS})
  endif()
endfunction()

# gemshaft_tests(NAME DIR dir DEPENDS targets...): one GoogleTest executable per test folder.
function(gemshaft_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} alloc_counter GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "GEMSHAFT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
