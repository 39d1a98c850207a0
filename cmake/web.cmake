# The browser build (scripts/web.sh): the game alone, with emscripten's own SDL 1.2 for events,
# sound and time, and the platform layer's browser side for pictures, fonts and the frame loop.
# STACKWIT_WEB_DATA is the game directory made by the PC's build, with the glyph files and the
# music rendered for the browser.
set(STACKWIT_WEB_DATA "" CACHE PATH "The browser's game directory (scripts/web.sh makes it)")
if(NOT STACKWIT_WEB_DATA)
  message(FATAL_ERROR "The browser build needs STACKWIT_WEB_DATA (bash scripts/web.sh)")
endif()
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/PcPlatform.cpp)
add_executable(stackwit-web ${WEB_SOURCES})
target_include_directories(stackwit-web PRIVATE ${CMAKE_SOURCE_DIR}/src $ENV{EMSCRIPTEN}/third_party)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
target_compile_options(stackwit-web PRIVATE -O2 -Wall -Wextra -Wno-unused-parameter)
# The HTML minifier of this emscripten fails on every optimised link: the page is written as it is.
target_link_options(stackwit-web PRIVATE -O2 -sSTB_IMAGE=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=callMain,FS -lidbfs.js
  --pre-js ${WEB_DIR}/storage.js --shell-file ${WEB_DIR}/shell.html
  --preload-file ${STACKWIT_WEB_DATA}@/game)
set_target_properties(stackwit-web PROPERTIES OUTPUT_NAME index SUFFIX .html
  LINK_DEPENDS "${WEB_DIR}/storage.js;${WEB_DIR}/shell.html")
