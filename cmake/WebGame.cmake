# The browser build of `wordgame`: wordgame.js/.wasm/.data and our own page in WG_WEB_OUT.
# The generated assets (rasterised art, sounds) come from a native build's wg_assets target
# (host tools), the rest from assets/, so the .data holds what the native game loads.
set(WG_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page, the .js, .wasm and .data go")
set(WG_NATIVE_ASSETS "${CMAKE_SOURCE_DIR}/build/web-host/assets" CACHE PATH
  "A native build's generated assets (cmake --build <native> --target wg_assets)")
if(NOT EXISTS "${WG_NATIVE_ASSETS}/art/sprites.json")
  message(FATAL_ERROR "No generated assets in ${WG_NATIVE_ASSETS}: build a native tree's wg_assets "
                      "target first (scripts/web does), or point WG_NATIVE_ASSETS at one")
endif()

# The assets as the installed game has them, staged into one folder for --preload-file.
set(_wg_stage "${CMAKE_BINARY_DIR}/web-assets")
set(_wg_stage_stamp "${CMAKE_BINARY_DIR}/web-assets.stamp")
# The fonts keep the characters the sources and data hold, so those are inputs too.
file(GLOB_RECURSE _wg_stage_inputs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*" "${WG_NATIVE_ASSETS}/*"
  "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
add_custom_command(
  OUTPUT "${_wg_stage_stamp}"
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/assets -DGENERATED=${WG_NATIVE_ASSETS}
          -DOUT=${_wg_stage} -P ${CMAKE_SOURCE_DIR}/cmake/WebStageAssets.cmake
  # Smaller fonts, art and sounds for the download (the native game keeps its own).
  COMMAND ${CMAKE_SOURCE_DIR}/tools/pack_web_assets ${_wg_stage} ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch "${_wg_stage_stamp}"
  DEPENDS ${_wg_stage_inputs} ${CMAKE_SOURCE_DIR}/cmake/WebStageAssets.cmake ${CMAKE_SOURCE_DIR}/tools/pack_web_assets
  COMMENT "Staging the assets for the browser"
  VERBATIM)
add_custom_target(wg_web_assets DEPENDS "${_wg_stage_stamp}")
add_dependencies(wordgame wg_web_assets)

# webplat's start-up code (page arguments, files, IDBFS, output capture) runs before main.
set(_wg_pre_js "${CMAKE_SOURCE_DIR}/web/wordgame-pre.js")
# SDL2's audio and timers call these from JavaScript. Handed over in a file: a '$' on the
# command line does not survive CMake's, Ninja's and the shell's quoting together.
set(_wg_js_funcs "${CMAKE_BINARY_DIR}/library-funcs.json")
file(WRITE "${_wg_js_funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(wordgame PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${WG_WEB_OUT}"
  LINK_DEPENDS "${_wg_stage_stamp};${_wg_pre_js}")
# A signature mismatch between our headers and a library is only a linker warning, and the call
# becomes a trap at run time: fail the link instead.
target_link_options(wordgame PRIVATE
  -Wl,--fatal-warnings
  -sALLOW_MEMORY_GROWTH=1
  -lidbfs.js
  -sFETCH=1
  # The fetch never caches in IndexedDB; its start-up open would hang the page where the
  # browser refuses IndexedDB.
  -sFETCH_SUPPORT_INDEXEDDB=0
  "SHELL:--pre-js ${_wg_pre_js}"
  -sEXPORTED_RUNTIME_METHODS=FS
  -sEXPORTED_FUNCTIONS=_main,_wordgame_state
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_wg_js_funcs}"
  "SHELL:--preload-file ${_wg_stage}@/assets")
configure_file("${CMAKE_SOURCE_DIR}/web/index.html" "${WG_WEB_OUT}/index.html" COPYONLY)
# emcc's own wasm-opt pass stops after one round; more rounds until nothing shrinks take a few
# kilobytes more off the download (the features are those the build uses, nothing new).
if(NOT WG_SANITIZE)
  find_program(WG_WASM_OPT wasm-opt REQUIRED)
  add_custom_command(TARGET wordgame POST_BUILD
    COMMAND ${WG_WASM_OPT} -Oz --converge --enable-exception-handling --enable-mutable-globals
            --enable-sign-ext "${WG_WEB_OUT}/wordgame.wasm" -o "${WG_WEB_OUT}/wordgame.wasm"
    VERBATIM)
endif()

# --- installable page: the icons made from the game's icon, the manifest, the service worker.
find_program(WG_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(_wg_icon_svg "${CMAKE_SOURCE_DIR}/assets/linux/wordgame.svg")
# The maskable icon: the same card at four fifths of a full-bleed square of its colour, inside
# the circle a launcher may cut it to.
set(_wg_maskable_svg "${CMAKE_BINARY_DIR}/icon-maskable.svg")
file(READ "${_wg_icon_svg}" _wg_icon_text)
string(REGEX REPLACE "^.*<svg[^>]*>" "" _wg_icon_body "${_wg_icon_text}")
string(REGEX REPLACE "</svg>.*$" "" _wg_icon_body "${_wg_icon_body}")
file(WRITE "${_wg_maskable_svg}"
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">"
  "<rect width=\"256\" height=\"256\" fill=\"#1a1d4e\"/>"
  "<g transform=\"translate(25.6 25.6) scale(0.8)\">${_wg_icon_body}</g></svg>\n")
set(_wg_icons)
# favicon (32), apple-touch-icon (180), the manifest's 192 and 512.
foreach(size 32 180 192 512)
  add_custom_command(OUTPUT "${WG_WEB_OUT}/icon-${size}.png"
    COMMAND ${WG_RSVG_CONVERT} -w ${size} -h ${size} "${_wg_icon_svg}" -o "${WG_WEB_OUT}/icon-${size}.png"
    DEPENDS "${_wg_icon_svg}" VERBATIM)
  list(APPEND _wg_icons "${WG_WEB_OUT}/icon-${size}.png")
endforeach()
add_custom_command(OUTPUT "${WG_WEB_OUT}/icon-maskable-512.png"
  COMMAND ${WG_RSVG_CONVERT} -w 512 -h 512 "${_wg_maskable_svg}" -o "${WG_WEB_OUT}/icon-maskable-512.png"
  DEPENDS "${_wg_icon_svg}" "${_wg_maskable_svg}" VERBATIM)
list(APPEND _wg_icons "${WG_WEB_OUT}/icon-maskable-512.png")
configure_file("${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" "${WG_WEB_OUT}/manifest.webmanifest" COPYONLY)
# Everything the page loads, which the worker caches: a change to any is a new release.
set(_wg_sw_files index.html wordgame.js wordgame.wasm wordgame.data manifest.webmanifest
  icon-32.png icon-180.png icon-192.png icon-512.png icon-maskable-512.png)
add_custom_target(wg_web_page ALL
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/make_service_worker"
          "${CMAKE_SOURCE_DIR}/web/sw.js" "${WG_WEB_OUT}" ${_wg_sw_files}
  DEPENDS wordgame ${_wg_icons} "${CMAKE_SOURCE_DIR}/web/sw.js" "${CMAKE_SOURCE_DIR}/tools/make_service_worker"
  COMMENT "The service worker over this release's files"
  VERBATIM)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_wg_icon_svg}")
