# cmake -DSOURCE=assets -DGENERATED=<native build>/assets -DOUT=dir -P WebStageAssets.cmake
# Copies the assets the way the install lays them out: the sources without the SVG art and
# the desktop files, then the generated art and sounds over them.
file(REMOVE_RECURSE "${OUT}")
file(COPY "${SOURCE}/" DESTINATION "${OUT}" PATTERN "*.svg" EXCLUDE PATTERN "linux" EXCLUDE)
file(COPY "${GENERATED}/" DESTINATION "${OUT}")
