# The header-only libraries of the desktop build (glm, nlohmann-json, stb), for the browser build. emscripten
# brings its own C and C++ headers, so the system's include folder must not be searched as a whole: only a folder
# of links to these libraries' own folders is added, as a system folder (their warnings are not ours).
set(GEMSHAFT_WEB_INCLUDE ${PROJECT_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${GEMSHAFT_WEB_INCLUDE})
foreach(library glm nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: scripts/setup installs it")
  endif()
  if(NOT EXISTS ${GEMSHAFT_WEB_INCLUDE}/${library})
    file(CREATE_LINK /usr/include/${library} ${GEMSHAFT_WEB_INCLUDE}/${library} SYMBOLIC)
  endif()
endforeach()

add_library(gemshaft_web_headers INTERFACE)
target_include_directories(gemshaft_web_headers SYSTEM INTERFACE ${GEMSHAFT_WEB_INCLUDE})
add_library(glm::glm ALIAS gemshaft_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS gemshaft_web_headers)

# clang 14's coroutines are the experimental ones (routine/Coroutine.h brings them into std); it warns on each use.
# A routine's awaiter hands over to the next routine by a tail call, which WebAssembly has as a feature of its own.
target_compile_options(gemshaft_options INTERFACE -Wno-deprecated-experimental-coroutine -mtail-call)
target_link_options(gemshaft_options INTERFACE -mtail-call)
