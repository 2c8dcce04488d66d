# The HOME every test runs with (tests/CMakeLists.txt). Run before the suite with
# -DSTEP=clear, it empties the folder; after it with -DSTEP=check, it fails naming what a
# test left there: a game started by a test keeps its pages, settings and pictures in a
# folder of its own, so anything here was written where a user's game keeps its own.
cmake_minimum_required(VERSION 3.25)
if(STEP STREQUAL "clear")
  file(REMOVE_RECURSE ${HOME})
  file(MAKE_DIRECTORY ${HOME})
elseif(STEP STREQUAL "check")
  file(GLOB_RECURSE left LIST_DIRECTORIES false RELATIVE ${HOME} ${HOME}/* ${HOME}/.*)
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "tests wrote into their HOME (${HOME}):\n  ${names}")
  endif()
else()
  message(FATAL_ERROR "STEP is clear or check")
endif()
