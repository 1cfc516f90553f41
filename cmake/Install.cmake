# The desktop install: the program under bin/, its content under share/cookie-stack/assets (found
# relative to the program, or at the configured COOKIE_CONTENT_DIR), a launcher, icons and the
# AppStream metainfo; cpack -G DEB packs the same files.
include(GNUInstallDirs)
set(COOKIE_APP_ID org.cookiestack.CookieStack)
set(COOKIE_CONTENT_DIR "${CMAKE_INSTALL_FULL_DATADIR}/cookie-stack/assets" CACHE PATH
  "Where an installed program finds its content when it is not beside the program")
target_compile_definitions(engine PRIVATE COOKIE_CONTENT_DIR="${COOKIE_CONTENT_DIR}")

install(TARGETS cookie-stack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${COOKIE_ASSET_DIR}/Resources ${COOKIE_ASSET_DIR}/Data
  DESTINATION ${CMAKE_INSTALL_DATADIR}/cookie-stack/assets)

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
configure_file(${pkg}/${COOKIE_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${COOKIE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${pkg}/${COOKIE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${COOKIE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkg}/${COOKIE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# PNG icons drawn from the SVG at build time (menus that take no SVG).
find_program(COOKIE_RSVG rsvg-convert)
if(COOKIE_RSVG)
  set(icons)
  foreach(size 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/${COOKIE_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
      COMMAND ${COOKIE_RSVG} -w ${size} -h ${size} -o ${png} ${pkg}/${COOKIE_APP_ID}.svg
      DEPENDS ${pkg}/${COOKIE_APP_ID}.svg
      COMMENT "Drawing the ${size} px icon"
      VERBATIM)
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(cookie-icons ALL DEPENDS ${icons})
else()
  message(STATUS "rsvg-convert not found: the install has the SVG icon only (scripts/deps installs it)")
endif()

set(CPACK_PACKAGE_NAME cookie-stack)
set(CPACK_PACKAGE_VENDOR "Cookie Stack developers")
set(CPACK_PACKAGE_CONTACT "Cookie Stack developers <cookie-stack@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait physics game: stack cookies on a plate")
set(CPACK_PACKAGE_INSTALL_DIRECTORY cookie-stack)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # the library packages, from what the program links
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Portrait physics game: stack cookies on a plate
 Press a cookie in the box at the top, drag it out and let it fall onto the plate.
 Cookies that come to rest on the pile score their price; cookies that fall off
 are lost. Endless and mission modes, records and trophies.")
include(CPack)
