# Places the engine's font under the build tree's assets/fonts/: GNU Unifont from the Debian
# package fonts-unifont (tools/install-deps.sh installs it), with its licence text beside it.
# Copied at configure time; a changed source file is copied again on the next configure.
set(ORVANE_UNIFONT_SOURCE "/usr/share/fonts/opentype/unifont/unifont.otf" CACHE FILEPATH
    "The pixel font the engine draws every text with")
set(ORVANE_UNIFONT_LICENSE "/usr/share/doc/fonts-unifont/copyright" CACHE FILEPATH
    "The font's licence text, shipped beside it")
set(ORVANE_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)

if(NOT EXISTS ${ORVANE_UNIFONT_SOURCE})
  message(FATAL_ERROR "The pixel font ${ORVANE_UNIFONT_SOURCE} is missing: run tools/install-deps.sh (package fonts-unifont)")
endif()
configure_file(${ORVANE_UNIFONT_SOURCE} ${ORVANE_ASSET_DIR}/fonts/unifont.otf COPYONLY)
if(EXISTS ${ORVANE_UNIFONT_LICENSE})
  configure_file(${ORVANE_UNIFONT_LICENSE} ${ORVANE_ASSET_DIR}/fonts/unifont_LICENSE.txt COPYONLY)
endif()
