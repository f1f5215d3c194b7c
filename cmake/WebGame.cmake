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
file(GLOB_RECURSE _wg_stage_inputs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*" "${WG_NATIVE_ASSETS}/*")
add_custom_command(
  OUTPUT "${_wg_stage_stamp}"
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/assets -DGENERATED=${WG_NATIVE_ASSETS}
          -DOUT=${_wg_stage} -P ${CMAKE_SOURCE_DIR}/cmake/WebStageAssets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch "${_wg_stage_stamp}"
  DEPENDS ${_wg_stage_inputs} ${CMAKE_SOURCE_DIR}/cmake/WebStageAssets.cmake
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
