# cookie_layer(NAME DIR ...): a static library made of every .cpp below DIR.
# Sources are globbed so that adding a file pair needs no CMake edit.
function(cookie_layer name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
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
