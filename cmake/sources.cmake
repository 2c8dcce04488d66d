# The source lists of every build: the desktop (CMakeLists.txt), the browser
# (cmake/web.cmake), the fuzz targets (fuzz/CMakeLists.txt), the generator, the benches
# and, in tests/CMakeLists.txt, the tests. Each file is named: a new one is added here by
# hand, and the suite's Build.EverySourceIsListed names any that is not.
include_guard(GLOBAL)
get_filename_component(TILLY_TOP ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# Sets `var` to the files given from the top of the tree, and keeps them among the files
# the build knows (the TILLY_LISTED_SOURCES property, which Build.EverySourceIsListed
# reads).
function(tilly_sources var)
  list(TRANSFORM ARGN PREPEND ${TILLY_TOP}/)
  set_property(GLOBAL APPEND PROPERTY TILLY_LISTED_SOURCES ${ARGN})
  set(${var} ${ARGN} PARENT_SCOPE)
endfunction()

# The engine's core: no backend, no SDL.
tilly_sources(ENGINE_CORE_SOURCES
  engine/anim/easing.cpp
  engine/anim/timer.cpp
  engine/anim/tween.cpp
  engine/audio/audio.cpp
  engine/core/asset_files.cpp
  engine/core/json.cpp
  engine/core/json_writer.cpp
  engine/core/line_breaker.cpp
  engine/core/log.cpp
  engine/core/memory.cpp
  engine/core/random.cpp
  engine/core/settings_text.cpp
  engine/core/utf8.cpp
  engine/display/display.cpp
  engine/display/object.cpp
  engine/display/paint_layer.cpp
  engine/display/sprite.cpp
  engine/display/stage.cpp
  engine/image/photo_kind.cpp
  engine/image/picture_cut.cpp
  engine/image/png_density.cpp
  engine/input/corner_hold.cpp
  engine/input/one_finger.cpp
  engine/input/touch.cpp
  engine/loop/engine.cpp
  engine/loop/leak_check.cpp
  engine/physics/world.cpp
  engine/platform/alert_card.cpp
  engine/platform/events.cpp
  engine/platform/page_writes.cpp
  engine/platform/picture_saves.cpp
  engine/platform/services.cpp
  engine/platform/shown_place.cpp
  engine/render/damage.cpp
  engine/render/draw_builder.cpp
  engine/render/same_frame.cpp
  engine/render/shown_frame.cpp
  engine/render/textures.cpp
  engine/scene/scene_manager.cpp
  engine/widget/slider.cpp)

# The program around the engine (its command line, automation protocol, monkey, the steps
# both runners take), without a runner: program/desktop is the desktop's, program/web the
# browser's.
tilly_sources(PROGRAM_SOURCES
  program/automation.cpp
  program/command_line.cpp
  program/monkey.cpp
  program/monkey_trail.cpp
  program/run_steps.cpp)

# The game's areas.
tilly_sources(GAME_SHARED_SOURCES
  game/shared/asset_manifest.cpp
  game/shared/backdrop_picture.cpp
  game/shared/choices.cpp
  game/shared/game.cpp
  game/shared/logoscreen.cpp
  game/shared/menu_rebuild.cpp
  game/shared/own_card.cpp
  game/shared/own_pictures.cpp
  game/shared/parent_settings.cpp
  game/shared/run_ons.cpp
  game/shared/screen_shield.cpp
  game/shared/sound_setting.cpp
  game/shared/texts.cpp)

tilly_sources(GAME_PARENTS_SOURCES
  game/more_games/more_games_badge.cpp
  game/parentgate/parentgate.cpp
  game/rateapp/localisation.cpp
  game/rateapp/rateapp.cpp)

tilly_sources(GAME_MENU_SOURCES
  game/slidemenu/backdrop.cpp
  game/slidemenu/book_button.cpp
  game/slidemenu/button_arming.cpp
  game/slidemenu/carousel.cpp
  game/slidemenu/fade_in.cpp
  game/slidemenu/hand_hint.cpp
  game/slidemenu/infoscreen.cpp
  game/slidemenu/launch.cpp
  game/slidemenu/menu_visit.cpp
  game/slidemenu/pictures_page.cpp
  game/slidemenu/piece_count_button.cpp
  game/slidemenu/rotation_button.cpp
  game/slidemenu/settings_page.cpp
  game/slidemenu/sky.cpp
  game/slidemenu/slidemenu.cpp)

tilly_sources(GAME_PUZZLE_SOURCES
  game/puzzle/balloon.cpp
  game/puzzle/board.cpp
  game/puzzle/controls.cpp
  game/puzzle/puzzle.cpp
  game/puzzle/reach.cpp
  game/puzzle/reward.cpp
  game/puzzle/sounds.cpp
  game/puzzle/start_layout.cpp
  game/puzzle/variants.cpp)

tilly_sources(GAME_COLOURING_SOURCES
  game/coloringbook/bar_slide.cpp
  game/coloringbook/board.cpp
  game/coloringbook/control_bar.cpp
  game/coloringbook/drawing.cpp
  game/coloringbook/fill.cpp
  game/coloringbook/history.cpp
  game/coloringbook/menu.cpp
  game/coloringbook/page_mirror.cpp
  game/coloringbook/page_picture.cpp
  game/coloringbook/page_record.cpp
  game/coloringbook/page_thumbnail.cpp
  game/coloringbook/page_thumbnail_record.cpp
  game/coloringbook/painting.cpp
  game/coloringbook/press.cpp
  game/coloringbook/saving.cpp
  game/coloringbook/tools.cpp)

tilly_sources(GAME_START_SOURCES
  game/scenes.cpp
  game/startup.cpp)

# The desktop program's entry.
tilly_sources(GAME_MAIN_SOURCES
  game/main.cpp)

# The backends (the desktop's in CMakeLists.txt, the browser's in cmake/web.cmake) and the
# desktop's runner.
tilly_sources(BACKEND_SDL_FREE_SOURCES
  engine/backend/sdl_free/asset_check.cpp
  engine/backend/sdl_free/child_process.cpp
  engine/backend/sdl_free/kept_pictures.cpp
  engine/backend/sdl_free/locale.cpp
  engine/backend/sdl_free/page_files.cpp
  engine/backend/sdl_free/portal_chooser.cpp
  engine/backend/sdl_free/settings_file.cpp
  engine/backend/sdl_free/sound_file.cpp
  engine/backend/sdl_free/temp_files.cpp
  engine/backend/sdl_free/thai_words.cpp
  engine/backend/sdl_free/timed_audio.cpp)

tilly_sources(BACKEND_SDL_SOURCES
  engine/backend/sdl/desktop.cpp
  engine/backend/sdl/desktop_platform.cpp
  engine/backend/sdl/fonts.cpp
  engine/backend/sdl/full_screen.cpp
  engine/backend/sdl/gl_driver.cpp
  engine/backend/sdl/kiosk_window.cpp
  engine/backend/sdl/photo_reader.cpp
  engine/backend/sdl/picture_file.cpp
  engine/backend/sdl/picture_reader.cpp
  engine/backend/sdl/sdl_audio.cpp
  engine/backend/sdl/sdl_renderer.cpp
  engine/backend/sdl/software_triangles.cpp
  engine/backend/sdl/surfaces.cpp)

tilly_sources(BACKEND_HEADLESS_SOURCES
  engine/backend/headless/headless.cpp
  engine/backend/headless/headless_platform.cpp
  engine/backend/headless/recording_audio.cpp)

tilly_sources(BACKEND_WEB_SOURCES
  engine/backend/web/pictures.cpp
  engine/backend/web/web_audio.cpp
  engine/backend/web/web_photos.cpp
  engine/backend/web/web_platform.cpp
  engine/backend/web/web_renderer.cpp
  engine/backend/web/web_screen.cpp
  engine/backend/web/web_text.cpp)

tilly_sources(PROGRAM_DESKTOP_SOURCES
  program/desktop/line_queue.cpp
  program/desktop/runner.cpp)

tilly_sources(PROGRAM_WEB_SOURCES
  program/web/runner.cpp)
