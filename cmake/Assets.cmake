# Generated assets: rasterises assets/art/*.svg to PNG at the sizes listed in
# assets/art/sprites.json and synthesises the sound effects with tools/make_sounds, all into
# ${WG_BUILD_ASSETS}. Everything hangs off the custom target `wg_assets`.
#
#   WG_BUILD_ASSETS/art/<sprite>.png     WG_BUILD_ASSETS/art/sprites.json
#   WG_BUILD_ASSETS/sounds/<sound>.wav    short effects
#   WG_BUILD_ASSETS/sounds/<sound>.ogg    music and long effects, encoded by oggenc
#   WG_BUILD_ASSETS/words/valid.txt        the valid-word list, gzip-compressed

if(NOT DEFINED WG_BUILD_ASSETS)
  set(WG_BUILD_ASSETS ${CMAKE_BINARY_DIR}/assets)
endif()
set(WG_ART_SCALE_PERCENT 100 CACHE STRING
  "Raster size of the art as a percentage of its size on the 1080x1920 layout (e.g. 150 for sharper art on big screens)")
if(NOT WG_ART_SCALE_PERCENT MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "WG_ART_SCALE_PERCENT must be a positive whole number, got '${WG_ART_SCALE_PERCENT}'")
endif()

find_program(WG_RSVG_CONVERT rsvg-convert)
if(NOT WG_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found; it turns the game's SVG art into PNG files.\n"
    "Install it with scripts/setup, or directly: apt-get install librsvg2-bin")
endif()
find_program(WG_OGGENC oggenc)
if(NOT WG_OGGENC)
  message(FATAL_ERROR
    "oggenc was not found; it encodes the music and long sounds as Ogg Vorbis.\n"
    "Install it with scripts/setup, or directly: apt-get install vorbis-tools")
endif()
# Squeezes the rasterised PNGs losslessly (a quarter smaller). Without it the art ships as
# rsvg-convert writes it.
find_program(WG_ZOPFLIPNG zopflipng)
if(NOT WG_ZOPFLIPNG)
  message(WARNING "zopflipng was not found; the art ships unoptimised (apt-get install zopfli)")
endif()
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(FATAL_ERROR "python3 was not found; tools/make_sounds needs it to synthesise the sounds.")
endif()

get_filename_component(_wg_src_assets ${CMAKE_CURRENT_LIST_DIR}/../assets ABSOLUTE)
get_filename_component(_wg_tools ${CMAKE_CURRENT_LIST_DIR}/../tools ABSOLUTE)
set(_wg_art_src ${_wg_src_assets}/art)
set(_wg_art_out ${WG_BUILD_ASSETS}/art)
set(_wg_sound_out ${WG_BUILD_ASSETS}/sounds)
set(_wg_size_dir ${CMAKE_CURRENT_BINARY_DIR}/wg_assets_sizes)
file(MAKE_DIRECTORY ${_wg_art_out} ${_wg_sound_out} ${_wg_size_dir})

# The manifest decides raster sizes, so editing it must re-run configure.
set(_wg_manifest ${_wg_art_src}/sprites.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_wg_manifest})
set(_wg_manifest_text "{}")
if(EXISTS ${_wg_manifest})
  file(READ ${_wg_manifest} _wg_manifest_text)
  string(JSON _wg_probe ERROR_VARIABLE _wg_err TYPE "${_wg_manifest_text}" sprites)
  if(_wg_err)
    message(WARNING "assets/art/sprites.json has no readable \"sprites\" object (${_wg_err}); "
                    "using each SVG's own width and height")
    set(_wg_manifest_text "{}")
  endif()
else()
  message(WARNING "assets/art/sprites.json is missing; using each SVG's own width and height")
endif()

file(GLOB _wg_svgs CONFIGURE_DEPENDS ${_wg_art_src}/*.svg)
set(_wg_outputs)
foreach(svg ${_wg_svgs})
  get_filename_component(name ${svg} NAME_WE)
  # Art the game does not draw yet stays a source only.
  string(JSON unused ERROR_VARIABLE err_u GET "${_wg_manifest_text}" sprites ${name} unused)
  if(NOT err_u AND unused)
    continue()
  endif()
  # "raster": [w, h] is the largest size the layout draws the sprite at, when that is less
  # than its natural size; otherwise the PNG has the natural size.
  string(JSON w ERROR_VARIABLE err_w GET "${_wg_manifest_text}" sprites ${name} raster 0)
  string(JSON h ERROR_VARIABLE err_h GET "${_wg_manifest_text}" sprites ${name} raster 1)
  if(err_w OR err_h)
    string(JSON w ERROR_VARIABLE err_w GET "${_wg_manifest_text}" sprites ${name} width)
    string(JSON h ERROR_VARIABLE err_h GET "${_wg_manifest_text}" sprites ${name} height)
  endif()
  if(err_w OR err_h OR NOT w MATCHES "^[0-9]+$" OR NOT h MATCHES "^[0-9]+$")
    # Not in the manifest: fall back on the size written in the SVG itself.
    file(READ ${svg} head LIMIT 4096)
    string(REGEX MATCH "<svg[^>]*>" tag "${head}")
    string(REGEX MATCH "[ \t\r\n]width=\"([0-9]+)" _ "${tag}")
    set(w ${CMAKE_MATCH_1})
    string(REGEX MATCH "[ \t\r\n]height=\"([0-9]+)" _ "${tag}")
    set(h ${CMAKE_MATCH_1})
    if(NOT w OR NOT h)
      message(WARNING "${name}.svg: no size in sprites.json nor in the SVG; rasterising at 128x128")
      set(w 128)
      set(h 128)
    endif()
  endif()
  math(EXPR pw "(${w} * ${WG_ART_SCALE_PERCENT} + 50) / 100")
  math(EXPR ph "(${h} * ${WG_ART_SCALE_PERCENT} + 50) / 100")
  if(pw LESS 1)
    set(pw 1)
  endif()
  if(ph LESS 1)
    set(ph 1)
  endif()
  # One small file per sprite holding its size: touched only when the size changes, so a
  # manifest edit re-rasterises just the sprites it resized, with any generator.
  set(size_file ${_wg_size_dir}/${name}.size)
  file(CONFIGURE OUTPUT ${size_file} CONTENT "${pw}x${ph}\n")
  set(png ${_wg_art_out}/${name}.png)
  if(WG_ZOPFLIPNG)
    set(raw ${_wg_size_dir}/${name}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${WG_RSVG_CONVERT} -w ${pw} -h ${ph} -o ${raw} ${svg}
      COMMAND ${WG_ZOPFLIPNG} -y -q ${raw} ${png}
      DEPENDS ${svg} ${size_file}
      COMMENT "Rasterising art/${name}.svg (${pw}x${ph}) and optimising it"
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${WG_RSVG_CONVERT} -w ${pw} -h ${ph} -o ${png} ${svg}
      DEPENDS ${svg} ${size_file}
      COMMENT "Rasterising art/${name}.svg (${pw}x${ph})"
      VERBATIM)
  endif()
  list(APPEND _wg_outputs ${png})
endforeach()
# Art marked unused (or deleted) leaves its old PNG behind, which the install would ship.
file(GLOB _wg_art_existing ${_wg_art_out}/*.png)
foreach(f ${_wg_art_existing})
  if(NOT f IN_LIST _wg_outputs)
    file(REMOVE ${f})
  endif()
endforeach()

# The long word list ships gzip-compressed under its own name (a quarter of the size);
# Assets::ReadText inflates it. mtime=0 keeps rebuilds byte-identical.
set(_wg_words_out ${WG_BUILD_ASSETS}/words)
file(MAKE_DIRECTORY ${_wg_words_out})
add_custom_command(
  OUTPUT ${_wg_words_out}/valid.txt
  COMMAND ${Python3_EXECUTABLE} -c
    "import gzip, sys; open(sys.argv[2], 'wb').write(gzip.compress(open(sys.argv[1], 'rb').read(), 9, mtime=0))"
    ${_wg_src_assets}/words/valid.txt ${_wg_words_out}/valid.txt
  DEPENDS ${_wg_src_assets}/words/valid.txt
  COMMENT "Compressing words/valid.txt"
  VERBATIM)
list(APPEND _wg_outputs ${_wg_words_out}/valid.txt)

if(EXISTS ${_wg_manifest})
  add_custom_command(
    OUTPUT ${_wg_art_out}/sprites.json
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_wg_manifest} ${_wg_art_out}/sprites.json
    DEPENDS ${_wg_manifest}
    COMMENT "Copying art/sprites.json"
    VERBATIM)
  list(APPEND _wg_outputs ${_wg_art_out}/sprites.json)
endif()

# One command per sound so the build runs them side by side; the music loop is the slow one.
# Sounds that shrink by tens of KB go out as Ogg; the short clicks stay WAV, where Ogg's
# ~4 KB of headers would eat most of the saving. A fixed quality and stream serial keep
# rebuilds byte-identical. assets/data/sounds.json names each file with its extension.
set(WG_SOUNDS_WAV click score remove_word)
set(WG_SOUNDS_OGG music win lose powerup no_more wrong_word)
set(WG_OGG_QUALITY 3)
set(_wg_sound_wav_tmp ${CMAKE_CURRENT_BINARY_DIR}/wg_sounds_pcm)
file(MAKE_DIRECTORY ${_wg_sound_wav_tmp})
set(_wg_sound_files)
foreach(sound ${WG_SOUNDS_WAV})
  set(wav ${_wg_sound_out}/${sound}.wav)
  add_custom_command(
    OUTPUT ${wav}
    COMMAND ${Python3_EXECUTABLE} ${_wg_tools}/make_sounds ${_wg_sound_out} ${sound}
    DEPENDS ${_wg_tools}/make_sounds
    COMMENT "Synthesising sounds/${sound}.wav"
    VERBATIM)
  list(APPEND _wg_outputs ${wav})
  list(APPEND _wg_sound_files ${sound}.wav)
endforeach()
foreach(sound ${WG_SOUNDS_OGG})
  set(ogg ${_wg_sound_out}/${sound}.ogg)
  add_custom_command(
    OUTPUT ${ogg}
    COMMAND ${Python3_EXECUTABLE} ${_wg_tools}/make_sounds ${_wg_sound_wav_tmp} ${sound}
    COMMAND ${WG_OGGENC} --quiet -q ${WG_OGG_QUALITY} --serial 1 -o ${ogg} ${_wg_sound_wav_tmp}/${sound}.wav
    DEPENDS ${_wg_tools}/make_sounds
    COMMENT "Synthesising sounds/${sound}.ogg"
    VERBATIM)
  list(APPEND _wg_outputs ${ogg})
  list(APPEND _wg_sound_files ${sound}.ogg)
endforeach()
# A sound that changed format leaves its old file behind, which the install would ship.
file(GLOB _wg_sound_existing RELATIVE ${_wg_sound_out} ${_wg_sound_out}/*)
foreach(f ${_wg_sound_existing})
  if(NOT f IN_LIST _wg_sound_files)
    file(REMOVE ${_wg_sound_out}/${f})
  endif()
endforeach()

add_custom_target(wg_assets ALL DEPENDS ${_wg_outputs} SOURCES ${_wg_svgs} ${_wg_manifest})
