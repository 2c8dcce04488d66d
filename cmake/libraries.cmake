# The libraries the desktop and the browser build alike: the engine's core, the program,
# and the game, one library per area so that each can be built and tested alone. The
# caller has box2d::box2d, and ARTGEN_GENERATED_DIR and ARTGEN_GENERATED_SOURCES (the
# generator's balloon atlas data).
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)

# --- engine core: no SDL here, the build enforces it by not linking it -----------------
add_library(tilly_engine STATIC ${ENGINE_CORE_SOURCES})
target_include_directories(tilly_engine PUBLIC ${TILLY_TOP})
target_link_libraries(tilly_engine PUBLIC box2d::box2d)

# --- the program around the engine: its command line, automation protocol, monkey ----------
# None of these needs a backend (the fuzzers build them without SDL).
add_library(tilly_program STATIC ${PROGRAM_SOURCES})
target_link_libraries(tilly_program PUBLIC tilly_engine)

# --- the game ------------------------------------------------------------------------------
add_library(tilly_game_shared STATIC ${GAME_SHARED_SOURCES})
target_link_libraries(tilly_game_shared PUBLIC tilly_engine)
# Where the game is to be had: the tell-a-friend mail invites there and the AppStream file
# names it. One setting for both; a fork or a school's copy sets its own.
set(TILLY_HOMEPAGE "https://www.tilly-games.example/tilly/" CACHE STRING "Tilly's homepage")
target_compile_definitions(tilly_game_shared PUBLIC TILLY_VERSION="${PROJECT_VERSION}"
                                                  TILLY_HOMEPAGE="${TILLY_HOMEPAGE}")

add_library(tilly_game_parents STATIC ${GAME_PARENTS_SOURCES})
target_link_libraries(tilly_game_parents PUBLIC tilly_game_shared)

add_library(tilly_game_menu STATIC ${GAME_MENU_SOURCES})
target_link_libraries(tilly_game_menu PUBLIC tilly_game_shared tilly_game_parents)

add_library(tilly_game_puzzle STATIC ${GAME_PUZZLE_SOURCES} ${ARTGEN_GENERATED_SOURCES})
target_include_directories(tilly_game_puzzle PUBLIC ${ARTGEN_GENERATED_DIR})
target_link_libraries(tilly_game_puzzle PUBLIC tilly_game_shared)

add_library(tilly_game_colouring STATIC ${GAME_COLOURING_SOURCES})
target_link_libraries(tilly_game_colouring PUBLIC tilly_game_shared)

# The start-up registers every scene, so it sits on top of all the areas.
add_library(tilly_game STATIC ${GAME_START_SOURCES})
target_link_libraries(tilly_game PUBLIC
  tilly_game_shared tilly_game_parents tilly_game_menu tilly_game_puzzle tilly_game_colouring)
