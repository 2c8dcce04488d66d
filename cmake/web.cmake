# Tilly in the browser: the engine and the game compiled with emscripten, on the web
# backend (WebGL, Web Audio, pointer events, the browser's text and share sheet), linked
# to tilly.js + tilly.wasm, and the site put together in ${CMAKE_BINARY_DIR}/site.
#
#   TILLY_HOST_BUILD   a desktop build folder: its assets/, icons/ and generated/ (the
#                      generator runs on the build machine, not in the browser)
#   TILLY_WEB_BOX2D    Box2D built for the browser (scripts/web-box2d), its install prefix
set(TILLY_HOST_BUILD "" CACHE PATH "desktop build whose generated assets the site ships")
set(TILLY_WEB_BOX2D "" CACHE PATH "install prefix of Box2D built with emscripten")
if(NOT IS_DIRECTORY "${TILLY_HOST_BUILD}/assets" OR NOT EXISTS "${TILLY_WEB_BOX2D}/lib/libbox2d.a")
  message(FATAL_ERROR "the browser build needs TILLY_HOST_BUILD and TILLY_WEB_BOX2D (scripts/web sets both)")
endif()
set(ARTGEN_ASSET_DIR ${TILLY_HOST_BUILD}/assets)
set(ARTGEN_GENERATED_DIR ${TILLY_HOST_BUILD}/generated)
set(ARTGEN_ICON_DIR ${TILLY_HOST_BUILD}/icons/hicolor)

add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES
  IMPORTED_LOCATION ${TILLY_WEB_BOX2D}/lib/libbox2d.a
  INTERFACE_INCLUDE_DIRECTORIES ${TILLY_WEB_BOX2D}/include)

# The generator's balloon atlas data, from the desktop build's run.
set(ARTGEN_GENERATED_SOURCES ${ARTGEN_GENERATED_DIR}/balloonframes@2x.cpp)

# The engine's core, the program and the game's areas: the desktop's own libraries.
include(${CMAKE_SOURCE_DIR}/cmake/libraries.cmake)

# The desktop's silent sound device, its reader of sound lengths, its locale names and its
# list of saved drawings include no SDL: the browser keeps time by them, names languages as
# the desktop does and keeps its drawings' copies as the desktop finds its saved ones.
add_library(tilly_backend_web STATIC ${BACKEND_WEB_SOURCES}
  engine/backend/sdl_free/timed_audio.cpp engine/backend/sdl_free/sound_file.cpp engine/backend/sdl_free/locale.cpp
  engine/backend/sdl_free/kept_pictures.cpp)
target_include_directories(tilly_backend_web PRIVATE /usr/include/stb)
target_link_libraries(tilly_backend_web PUBLIC tilly_program)

# The browser's runner: the page's entry around the web backend.
add_library(tilly_runner STATIC ${PROGRAM_WEB_SOURCES})
target_link_libraries(tilly_runner PUBLIC tilly_backend_web)

set(web_dir ${CMAKE_SOURCE_DIR}/engine/backend/web)
add_executable(tilly game/main.cpp)
set_target_properties(tilly PROPERTIES SUFFIX ".js")
target_link_libraries(tilly PRIVATE tilly_game tilly_runner)
target_link_options(tilly PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMODULARIZE=1 -sEXPORT_NAME=createTilly -sINVOKE_RUN=0 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_tilly_started,_tilly_automation_line,_tilly_automation_waiting,_tilly_automation_go_on,_tilly_pointer,_tilly_digit,_tilly_resize,_tilly_visible,_tilly_context_restored,_tilly_photo_look,_tilly_photo_pixels,_tilly_photos_chosen,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  "SHELL:--js-library ${web_dir}/tilly_library.js"
  "SHELL:--js-library ${web_dir}/patches_library.js"
  "SHELL:--js-library ${web_dir}/photos_library.js")
set_property(TARGET tilly APPEND PROPERTY LINK_DEPENDS ${web_dir}/tilly_library.js
  ${web_dir}/patches_library.js ${web_dir}/photos_library.js)

# The site: the page, its manifest and service worker, the program and every asset.
file(GLOB page_files CONFIGURE_DEPENDS ${web_dir}/page/*)
add_custom_target(tilly_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR}/site -DPAGE=${web_dir}/page
    -DPROGRAM=$<TARGET_FILE_DIR:tilly> -DASSETS=${ARTGEN_ASSET_DIR} -DICONS=${ARTGEN_ICON_DIR}
    -DTWIN_SCALES=${ARTGEN_GENERATED_DIR}/twin_scales.json
    -DFETCH_WAVES=${ARTGEN_GENERATED_DIR}/fetch_waves.json
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS tilly ${page_files} ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "site: ${CMAKE_BINARY_DIR}/site"
  VERBATIM)
