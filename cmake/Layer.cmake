# cookie_layer(NAME DIR SEES FOLDER...): a static library made of every .cpp below DIR.
# Sources are globbed so that adding a file pair needs no CMake edit.
# Its include root (build/include/NAME) holds links to the top folders it SEES (itself and the
# layers below it) and nothing else, so an include of a layer above fails to compile.
function(cookie_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SEES")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  # The program's entry point is the executable's own source, not the library's.
  list(FILTER srcs EXCLUDE REGEX ".*/game/cookie-stack\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS arg_SEES)
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PUBLIC ${root})
  cookie_precompile(${name})
endfunction()

# Standard headers nearly every unit includes; precompiled once per target in quick builds.
set(COOKIE_COMMON_HEADERS <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <span> <string> <string_view> <unordered_map> <variant> <vector>)

# cookie_precompile(TARGET [HEADER...]): precompile the common headers (and any given) for TARGET
# when it has more than two batches; for fewer the header would be compiled as often as before.
# Batches and the precompiled header let a source that forgets an include still build here; the
# release tree, built one file at a time without them, is the one that shows it.
function(cookie_precompile name)
  get_target_property(srcs ${name} SOURCES)
  list(LENGTH srcs count)
  math(EXPR enough "2 * ${COOKIE_UNITY_BATCH}")
  if(COOKIE_QUICK_BUILD AND COOKIE_UNITY_BATCH GREATER 0 AND count GREATER enough)
    target_precompile_headers(${name} PRIVATE ${COOKIE_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()
