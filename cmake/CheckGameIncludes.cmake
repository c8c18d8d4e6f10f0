# cmake -DGAME_DIR=<game/> -DLAYERS="folder:below,below|folder:...|..."
#       [-DKEPT="folder/File.cpp>folder|..."] -P CheckGameIncludes.cmake
# Reads every game file's includes of other game folders against the libraries' stack: a folder
# may include only itself and the folders its library links, directly or through those below.
# The link check misses a header from above that holds only inline values or events.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" layers "${LAYERS}")
string(REPLACE "|" ";" kept "${KEPT}")
set(problems "")
foreach(layer IN LISTS layers)
  string(FIND "${layer}" ":" colon)
  string(SUBSTRING "${layer}" 0 ${colon} folder)
  math(EXPR after "${colon} + 1")
  string(SUBSTRING "${layer}" ${after} -1 below)
  string(REPLACE "," ";" allowed "${below}")
  list(APPEND allowed ${folder})
  file(GLOB_RECURSE files "${GAME_DIR}/${folder}/*.h" "${GAME_DIR}/${folder}/*.cpp")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/[^/\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"game/([^/\"]+)/.*$" "\\1" target "${line}")
      file(RELATIVE_PATH rel "${GAME_DIR}" "${f}")
      if(NOT target IN_LIST allowed AND NOT "${rel}>${target}" IN_LIST kept)
        list(APPEND problems
             "game/${rel} includes game/${target}/, which ${folder} does not sit on")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes against the game's stack (see game/CMakeLists.txt):\n  ${text}")
endif()
message(STATUS "Every game include points down the stack.")
