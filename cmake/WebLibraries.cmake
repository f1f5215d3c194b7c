# The browser build (em++): the outside libraries are the static wasm builds scripts/web makes
# in WEB_LIBS_DIR, linked by path under the target names the native build gets from
# pkg-config. Emscripten's ports (-sUSE_SDL=2 and friends) would try to download and fail
# offline.
if(DEFINED ENV{WEB_LIBS_DIR} AND NOT DEFINED CACHE{WEB_LIBS_DIR})
  set(WEB_LIBS_DIR "$ENV{WEB_LIBS_DIR}" CACHE PATH "Static wasm libraries built by scripts/web")
endif()
set(WEB_LIBS_DIR "${CMAKE_SOURCE_DIR}/.web-libs" CACHE PATH "Static wasm libraries built by scripts/web")
set(_wg_web_prefix "${WEB_LIBS_DIR}/prefix")
if(NOT EXISTS "${_wg_web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${WEB_LIBS_DIR}: build them with scripts/web (or set WEB_LIBS_DIR)")
endif()

# wg_web_library(TARGET LIBS... [INCLUDES dirs...]): an imported target over static archives.
function(wg_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${_wg_web_prefix}/include")
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes "${_wg_web_prefix}/include/${dir}")
  endforeach()
  set(libs)
  foreach(lib ${arg_UNPARSED_ARGUMENTS})
    list(APPEND libs "${_wg_web_prefix}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

wg_web_library(PkgConfig::SDL2 SDL2 INCLUDES SDL2)
wg_web_library(PkgConfig::PNG png16 z)
wg_web_library(PkgConfig::FREETYPE freetype z INCLUDES freetype2)
wg_web_library(PkgConfig::HARFBUZZ harfbuzz INCLUDES harfbuzz)
wg_web_library(PkgConfig::FRIBIDI fribidi INCLUDES fribidi)
wg_web_library(PkgConfig::SQLITE sqlite3)
# HarfBuzz calls into FreeType (hb-ft), so FreeType must come after it on the link line.
set_property(TARGET PkgConfig::HARFBUZZ APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::FREETYPE)

# HTTP goes through the browser's fetch (-sFETCH), not libcurl; threads are not used there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Header-only libraries from Debian, seen through a folder of their own so that em++ never
# gets /usr/include (glibc's headers) on its path.
set(_wg_web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_wg_web_headers}")
foreach(dir nlohmann stb)
  if(EXISTS "/usr/include/${dir}" AND NOT EXISTS "${_wg_web_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${_wg_web_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS "${_wg_web_headers}/nlohmann/json.hpp")
  message(FATAL_ERROR "nlohmann/json.hpp not found: apt-get install nlohmann-json3-dev")
endif()
if(NOT EXISTS "${_wg_web_headers}/stb/stb_vorbis.h")
  message(FATAL_ERROR "stb/stb_vorbis.h not found: apt-get install libstb-dev")
endif()
set(STB_INCLUDE_DIR "${_wg_web_headers}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_wg_web_headers}")
