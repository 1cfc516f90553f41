# cmake -DRULES=IncludeRules.cmake -DWORK=DIR -P PlantedIncludes.cmake: plants one bad include at a
# time in an otherwise clean tree and checks that the include reader refuses it, naming the file;
# the clean tree itself must pass.
set(cases
  "engine/core/A.cpp|#include \"framework/core/KelSystem.h\""
  "framework/ui/A.cpp|#include \"game/ingame/InGame.h\""
  "framework/ui/A.h|#include <nlohmann/json.hpp>"
  "game/ingame/A.cpp|#include <box2d/box2d.h>"
  "game/ui/A.cpp|#include <SDL.h>"
  "game/common/A.cpp|#include \"game/ingame/InGame.h\""
  "game/ingame/A.cpp|#include \"game/ui/Finish.h\""
  "game/autoplay/A.cpp|#include \"game/ui/Finish.h\""
  "framework/ui/A.cpp|#include \"../../game/ingame/InGame.h\"")

function(plant tree rel line)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/engine/core/Base.h "#pragma once\n#include <SDL.h>\n#include <box2d/box2d.h>\n")
  file(WRITE ${tree}/framework/core/Kel.h "#pragma once\n#include \"engine/core/Base.h\"\n")
  file(WRITE ${tree}/game/ui/Screen.cpp "#include \"game/ingame/InGame.h\"\n#include \"game/common/X.h\"\n")
  file(WRITE ${tree}/game/Main.cpp "#include \"game/ui/Screen.h\"\n")
  if(rel)
    file(WRITE ${tree}/${rel} "// planted\n${line}\n")
  endif()
endfunction()

set(tree ${WORK}/planted)
plant(${tree} "" "")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${RULES} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the clean tree was refused:\n${err}")
endif()
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 rel)
  list(GET parts 1 line)
  plant(${tree} ${rel} "${line}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${RULES} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "${rel}")
    message(FATAL_ERROR "'${line}' in ${rel} was not refused by name:\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${tree})
message(STATUS "PlantedIncludes: every planted include was refused")
