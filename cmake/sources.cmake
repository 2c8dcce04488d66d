# The source lists of the engine, the program and the game, in one place for every build
# that compiles them: the desktop (CMakeLists.txt), the browser (cmake/web.cmake) and the
# fuzz targets (fuzz/CMakeLists.txt). Each list is the folders' .cpp files, found afresh
# when files come and go.
get_filename_component(TILLY_TOP ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# Collects the sources of some folders (recursively) into `var`; the folders are given
# from the top of the tree.
function(tilly_sources var)
  list(TRANSFORM ARGN PREPEND ${TILLY_TOP}/)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# The engine's core: no backend, no SDL.
tilly_sources(ENGINE_CORE_SOURCES
  engine/core/*.cpp engine/display/*.cpp engine/anim/*.cpp engine/input/*.cpp
  engine/scene/*.cpp engine/audio/*.cpp engine/physics/*.cpp engine/platform/*.cpp
  engine/render/*.cpp engine/loop/*.cpp engine/widget/*.cpp engine/image/*.cpp)
# The program around the engine (its command line, automation protocol, monkey), without
# a runner: program/desktop is the desktop's, engine/backend/web/web_runner the browser's.
file(GLOB PROGRAM_SOURCES CONFIGURE_DEPENDS ${TILLY_TOP}/program/*.cpp)
# The game's areas.
tilly_sources(GAME_SHARED_SOURCES game/shared/*.cpp)
tilly_sources(GAME_PARENTS_SOURCES game/parentgate/*.cpp game/rateapp/*.cpp game/more_games/*.cpp)
tilly_sources(GAME_MENU_SOURCES game/slidemenu/*.cpp)
tilly_sources(GAME_PUZZLE_SOURCES game/puzzle/*.cpp)
tilly_sources(GAME_COLOURING_SOURCES game/coloringbook/*.cpp)
set(GAME_START_SOURCES ${TILLY_TOP}/game/scenes.cpp ${TILLY_TOP}/game/startup.cpp)
