# The browser build (emscripten): the libraries come as static archives from COOKIE_WEB_PREFIX
# (built by scripts/web from Debian's source packages), the packaged content from
# COOKIE_WEB_CONTENT (built natively, since the content tools run on the build machine).
set(COOKIE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the browser")
set(COOKIE_WEB_CONTENT "" CACHE PATH "The packaged content folder preloaded into the page")
set(COOKIE_WEB_LINKS "" CACHE FILEPATH "A script run before the program that links copies in the content")
set(COOKIE_WEB_SHELL "${CMAKE_SOURCE_DIR}/web" CACHE PATH "The page's own files (index.html, scripts)")

# CMake has no whole-archive feature for this platform; the linker is lld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# cookie_web_library(TARGET ARCHIVE [DEPENDENCY...]): one of the prefix's static archives.
# The installed package files are not used: static-only builds export other target names, and
# SDL2_image's asks for image libraries the stb loader does without.
function(cookie_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${COOKIE_WEB_PREFIX}/lib/${archive}"
    INTERFACE_INCLUDE_DIRECTORIES "${COOKIE_WEB_PREFIX}/include;${COOKIE_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
cookie_web_library(SDL2::SDL2 libSDL2.a)
cookie_web_library(freetype libfreetype.a)
cookie_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
cookie_web_library(harfbuzz libharfbuzz.a freetype)
cookie_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 harfbuzz freetype)
cookie_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
cookie_web_library(box2d::box2d libbox2d.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${COOKIE_WEB_PREFIX}/include")

# cookie_web_page(TARGET): links TARGET as the page's program, with its content and save folder.
function(cookie_web_page target)
  if(NOT COOKIE_WEB_CONTENT)
    message(FATAL_ERROR "COOKIE_WEB_CONTENT must name the packaged content folder")
  endif()
  # An SDL built outside emscripten's own ports needs these library functions kept; a response
  # file keeps CMake from reading the dollar signs.
  set(rsp "${CMAKE_CURRENT_BINARY_DIR}/${target}-web.rsp")
  file(WRITE "${rsp}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  target_link_options(${target} PRIVATE
    "@${rsp}"
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=1
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "SHELL:--pre-js ${COOKIE_WEB_SHELL}/storage.js"
    "SHELL:--preload-file ${COOKIE_WEB_CONTENT}@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${COOKIE_WEB_SHELL}/storage.js")
  if(COOKIE_WEB_LINKS)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${COOKIE_WEB_LINKS}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${COOKIE_WEB_LINKS}")
  endif()
endfunction()
