# Synthesises every recipe in assets/Sounds into ${COOKIE_ASSET_DIR}/Resources/Audio/<name>.wav
# with the project's sfxsynth tool; the repository holds no binary audio.
set(COOKIE_SOUND_OUT ${COOKIE_ASSET_DIR}/Resources/Audio)
file(GLOB cookie_sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Sounds/*.txt)
set(cookie_sound_files)
foreach(recipe ${cookie_sound_recipes})
  get_filename_component(name ${recipe} NAME_WE)
  set(wav ${COOKIE_SOUND_OUT}/${name}.wav)
  add_custom_command(
    OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${COOKIE_SOUND_OUT}
    COMMAND $<TARGET_FILE:sfxsynth> ${recipe} ${wav}
    DEPENDS sfxsynth ${recipe}
    COMMENT "Synthesising sound ${name}"
    VERBATIM)
  list(APPEND cookie_sound_files ${wav})
endforeach()
add_custom_target(cookie-sounds DEPENDS ${cookie_sound_files})
add_dependencies(cookie-assets cookie-sounds)
