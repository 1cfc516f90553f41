# Data tables: every assets/Tables/<name>.csv is compiled by tablec into
# ${COOKIE_ASSET_DIR}/Data/<name>.bytes, so tables are edited as CSV and never kept as bytes.
file(GLOB cookie_table_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Tables/*.csv)
set(cookie_table_outputs)
foreach(src ${cookie_table_sources})
  get_filename_component(name ${src} NAME_WE)
  set(out ${COOKIE_ASSET_DIR}/Data/${name}.bytes)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${COOKIE_ASSET_DIR}/Data
    COMMAND tablec ${src} ${out}
    DEPENDS tablec ${src}
    COMMENT "Compiling table ${name}"
    VERBATIM)
  list(APPEND cookie_table_outputs ${out})
endforeach()
add_custom_target(cookie-tables DEPENDS ${cookie_table_outputs})
add_dependencies(cookie-assets cookie-tables)
