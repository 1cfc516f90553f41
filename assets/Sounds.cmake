# Synthesises every recipe in assets/Sounds into ${COOKIE_ASSET_DIR}/Resources/Audio/<name>.ogg
# with the project's sfxsynth tool; the repository holds no binary audio.
set(COOKIE_SOUND_OUT ${COOKIE_ASSET_DIR}/Resources/Audio)
file(GLOB cookie_sound_recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Sounds/*.txt)
set(cookie_sound_files)
foreach(recipe ${cookie_sound_recipes})
  get_filename_component(name ${recipe} NAME_WE)
  set(ogg ${COOKIE_SOUND_OUT}/${name}.ogg)
  # A WAV left by an older tree would be found before the OGG.
  file(REMOVE ${COOKIE_SOUND_OUT}/${name}.wav)
  add_custom_command(
    OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${COOKIE_SOUND_OUT}
    COMMAND $<TARGET_FILE:sfxsynth> ${recipe} ${ogg}
    DEPENDS sfxsynth ${recipe}
    COMMENT "Synthesising sound ${name}"
    VERBATIM)
  list(APPEND cookie_sound_files ${ogg})
endforeach()
add_custom_target(cookie-sounds DEPENDS ${cookie_sound_files})
add_dependencies(cookie-assets cookie-sounds)
