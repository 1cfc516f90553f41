# cmake -DROOT=DIR -P IncludeRules.cmake: reads every #include of the layer folders below DIR and
# fails, naming each offending line, when one breaks the direction of the layers:
#   engine  <- framework <- game                     (a layer includes only itself and those below)
#   game/common <- game/ingame <- game/autoplay <- game/ui <- game/*.cpp|h
# game/Main.h is the exception: the boot behaviour's published values (the touch offset, the
# screen size) are read by the play field, and the header needs only the engine.
# Third-party headers (SDL, Box2D, nlohmann-json) appear in the engine only, and no include climbs
# out of its folder with "..". The compiler catches most of these through the include roots; this
# catches what the system include folder and relative paths let through.
if(NOT ROOT)
  message(FATAL_ERROR "IncludeRules: give -DROOT=<source tree>")
endif()

# Rank of each folder; an include may name a folder of the same or a lower rank.
set(rank_engine 0)
set(rank_framework 1)
set(rank_game/common 2)
set(rank_game/ingame 3)
set(rank_game/autoplay 4)
set(rank_game/ui 5)
set(rank_game 6)
set(rank_game/Main.h 2)

function(folder_of path out)
  if(path STREQUAL "game/Main.h")
    set(${out} ${path} PARENT_SCOPE)
    return()
  endif()
  foreach(f game/common game/ingame game/autoplay game/ui)
    if(path MATCHES "^${f}/")
      set(${out} ${f} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  string(REGEX MATCH "^[a-z]+" top "${path}")
  set(${out} ${top} PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/* ${ROOT}/framework/* ${ROOT}/game/*)
list(FILTER files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")
foreach(rel IN LISTS files)
  folder_of(${rel} from)
  file(STRINGS ${ROOT}/${rel} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    if(target MATCHES "\\.\\.")
      list(APPEND faults "${rel}: climbs out of its folder: ${line}")
    elseif(NOT from STREQUAL "engine" AND target MATCHES "^(SDL2?/|SDL[_.]|box2d/|nlohmann/)")
      list(APPEND faults "${rel}: third-party header above the engine: ${line}")
    elseif(line MATCHES "\"")
      folder_of(${target} to)
      if(DEFINED rank_${to} AND rank_${to} GREATER rank_${from})
        list(APPEND faults "${rel}: ${from} may not include ${to}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layers:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "IncludeRules: ${count} files keep the layers")
