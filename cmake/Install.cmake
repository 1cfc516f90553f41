# The desktop install: the program under games/, its content under share/cookie-stack/assets
# (found relative to the program, or at the configured COOKIE_CONTENT_DIR), a launcher, icons, the
# AppStream metainfo, a manual page and the package's documents; cpack -G DEB packs the same files.
include(GNUInstallDirs)
set(COOKIE_APP_ID org.cookiestack.CookieStack)
set(COOKIE_CONTENT_DIR "${CMAKE_INSTALL_FULL_DATADIR}/cookie-stack/assets" CACHE PATH
  "Where an installed program finds its content when it is not beside the program")
target_compile_definitions(engine PRIVATE COOKIE_CONTENT_DIR="${COOKIE_CONTENT_DIR}")

install(TARGETS cookie-stack RUNTIME DESTINATION games)
install(DIRECTORY ${COOKIE_ASSET_DIR}/Resources ${COOKIE_ASSET_DIR}/Data
  DESTINATION ${CMAKE_INSTALL_DATADIR}/cookie-stack/assets
  PATTERN "*.otf" EXCLUDE)

# The font stays in fonts-mplus, which the package depends on: the content holds links to it
# under the two names the game loads it by, not copies. Installed under /usr (the package) the links
# are relative; elsewhere they name the system's file.
set(COOKIE_SYSTEM_FONT /usr/share/fonts/opentype/mplus/Mplus1-Black.otf)
set(content ${CMAKE_INSTALL_DATADIR}/cookie-stack/assets/Resources)
file(RELATIVE_PATH COOKIE_FONT_LINK /usr/${content}/Fonts ${COOKIE_SYSTEM_FONT}) # same depth for font/
install(CODE "
  set(target \"${COOKIE_SYSTEM_FONT}\")
  if(CMAKE_INSTALL_PREFIX MATCHES \"/usr/?$\")
    set(target \"${COOKIE_FONT_LINK}\")
  endif()
  foreach(link Fonts/MainFont.otf font/rounded-l-mplus-1c-heavy.otf)
    set(at \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${content}/\${link}\")
    get_filename_component(folder \"\${at}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    message(STATUS \"Linking: \${at} -> \${target}\")
    file(CREATE_LINK \"\${target}\" \"\${at}\" SYMBOLIC)
  endforeach()
")

# The manual page and the changelog, compressed as a distribution ships them (no name, no time).
set(pkgout ${CMAKE_BINARY_DIR}/packaging)
foreach(doc cookie-stack.6 changelog)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${doc} ${pkgout}/${doc} @ONLY)
  execute_process(COMMAND gzip -9nf -k ${pkgout}/${doc} RESULT_VARIABLE gzipped)
  if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "cannot compress ${pkgout}/${doc}")
  endif()
endforeach()
install(FILES ${pkgout}/cookie-stack.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${pkgout}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/cookie-stack)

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
set(CPACK_PACKAGE_CONTACT "Cookie Stack developers <developers@cookiestack.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait physics game: stack cookies on a plate")
set(CPACK_PACKAGE_INSTALL_DIRECTORY cookie-stack)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library packages come from what the program links; the font and the browser opener besides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The synopsis is the summary above; CPack puts these lines under it, each indented by one space
# and within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Press a cookie in the box at the top, drag it out and let it fall onto the
plate. Cookies that come to rest on the pile score their price; cookies that
fall off are lost. Endless and mission modes, records, trophies and skins;
mouse, keyboard or game controller.")
include(CPack)
