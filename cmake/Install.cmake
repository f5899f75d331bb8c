# Installing Quibb like any Linux game: the programs, the content (where the programs look for
# it, relative to themselves), a menu entry with its icon, AppStream metadata, manual pages,
# and a Debian package made by CPack (`tools/dev.sh package`).

set(QUIBB_VERSION 1.0.0)
set(QUIBB_RELEASE_DATE 2026-12-24)
set(QUIBB_APP_ID org.quibb.Quibb)
set(QUIBB_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

# Where the programs and the content go, under the prefix. bin/ and share/quibb/ suit a
# prefix of one's own; the Debian package uses the games layout its policy asks for
# (games/, share/games/quibb/; see `package` in tools/dev.sh). The programs find the content
# through the relative path between the two, so no path of the build machine is compiled in.
set(QUIBB_INSTALL_BINDIR bin CACHE STRING "where the programs are installed, under the prefix")
set(QUIBB_INSTALL_CONTENTDIR share/quibb CACHE STRING "where the content is installed, under the prefix")
file(RELATIVE_PATH content_from_program /${QUIBB_INSTALL_BINDIR} /${QUIBB_INSTALL_CONTENTDIR})
set_property(SOURCE src/app/ContentPath.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             QUIBB_CONTENT_FROM_PROGRAM="${content_from_program}")
# A program run from the build folder finds the checkout's content through this link.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
  file(CREATE_LINK ${QUIBB_CONTENT_DIR} ${CMAKE_BINARY_DIR}/content SYMBOLIC)
endif()

install(TARGETS quibb quibb-story RUNTIME DESTINATION ${QUIBB_INSTALL_BINDIR})
install(DIRECTORY ${QUIBB_CONTENT_DIR}/ DESTINATION ${QUIBB_INSTALL_CONTENTDIR})
# The score as built from content/music, beside the content where the game looks for it.
install(DIRECTORY ${QUIBB_MUSIC_DIR}/ DESTINATION ${QUIBB_INSTALL_CONTENTDIR}/scores
        FILES_MATCHING PATTERN "*.mid")

# Manual pages and the package's change log, with this version and layout, compressed as Debian
# keeps them.
set(QUIBB_MAN_CONTENT ${CMAKE_INSTALL_PREFIX}/${QUIBB_INSTALL_CONTENTDIR})
set(docs)
foreach(doc man/quibb.6 man/quibb-story.6 changelog)
  set(out ${CMAKE_BINARY_DIR}/packaging/${doc})
  configure_file(${QUIBB_PACKAGING_DIR}/${doc} ${out} @ONLY)
  add_custom_command(OUTPUT ${out}.gz COMMAND gzip -9nkf ${out} DEPENDS ${out} VERBATIM)
  list(APPEND docs ${out}.gz)
endforeach()
add_custom_target(docs ALL DEPENDS ${docs})
install(FILES ${CMAKE_BINARY_DIR}/packaging/man/quibb.6.gz
        ${CMAKE_BINARY_DIR}/packaging/man/quibb-story.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${QUIBB_PACKAGING_DIR}/copyright
        DESTINATION share/doc/quibb)

# Screenshots: the main menu as the built game draws it on a 16:9 desktop, and the end-of-run
# summary on a desktop and an upright phone as the golden tests draw it. `cmake --build B
# --target screenshots` leaves them in B/screenshots for publishing; software centres fetch
# them from the web, so the metadata lists them only once there is an address to name.
set(QUIBB_SCREENSHOT_URL "" CACHE STRING
    "web address the files of build/screenshots are published under (none: the metadata lists no screenshots)")
set(QUIBB_METAINFO_SCREENSHOTS "")
if(QUIBB_SCREENSHOT_URL)
  string(CONCAT QUIBB_METAINFO_SCREENSHOTS
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>The main menu</caption>\n"
         "      <image>${QUIBB_SCREENSHOT_URL}/menu.png</image>\n"
         "    </screenshot>\n"
         "    <screenshot>\n"
         "      <caption>The end of a run: the ending reached and what it unlocked</caption>\n"
         "      <image>${QUIBB_SCREENSHOT_URL}/summary.png</image>\n"
         "    </screenshot>\n"
         "    <screenshot>\n"
         "      <caption>The same on an upright phone</caption>\n"
         "      <image>${QUIBB_SCREENSHOT_URL}/summary_phone.png</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()
set(shots ${CMAKE_BINARY_DIR}/screenshots)
if(TARGET platform_sdl)
  add_custom_command(OUTPUT ${shots}/menu.png ${shots}/summary.png ${shots}/summary_phone.png
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${shots}
                     COMMAND ${CMAKE_COMMAND} -E remove_directory ${shots}/data
                     COMMAND quibb --platform desktop --screenshot ${shots}/menu.png --after 3 --seed 1
                             --data-dir ${shots}/data
                     COMMAND ${CMAKE_COMMAND} -E remove_directory ${shots}/data
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/tests/golden/summary.png
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests/golden/summary_phone.png ${shots}
                     DEPENDS quibb VERBATIM)
  add_custom_target(screenshots DEPENDS ${shots}/menu.png ${shots}/summary.png ${shots}/summary_phone.png)
endif()

# The menu entry, its icon (drawn as SVG; the PNG sizes are rendered from it) and the metadata
# software centres show. The entry names the program by its full path: /usr/games, where the
# package puts it, is not on every session's PATH.
set(QUIBB_DESKTOP_EXEC ${CMAKE_INSTALL_PREFIX}/${QUIBB_INSTALL_BINDIR}/quibb)
configure_file(${QUIBB_PACKAGING_DIR}/quibb.desktop.in ${CMAKE_BINARY_DIR}/${QUIBB_APP_ID}.desktop @ONLY)
configure_file(${QUIBB_PACKAGING_DIR}/quibb.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${QUIBB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUIBB_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/${QUIBB_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${QUIBB_PACKAGING_DIR}/quibb.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${QUIBB_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/${QUIBB_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
                       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${QUIBB_PACKAGING_DIR}/quibb.svg
                       DEPENDS ${QUIBB_PACKAGING_DIR}/quibb.svg VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()

if(TARGET quibb_tests)
  add_test(NAME packaging.ManPagesMatchHelp
           COMMAND bash ${QUIBB_PACKAGING_DIR}/check-man.sh $<TARGET_FILE_DIR:quibb>
                   ${CMAKE_BINARY_DIR}/packaging/man)
endif()

# --- the Debian package -------------------------------------------------------------
# Shared libraries (SDL2, SDL2_ttf, fontconfig, libpng, yaml-cpp, espeak-ng and whatever a
# program links later) are found by dpkg-shlibdeps from the programs themselves. What the game
# opens at run time without linking it is listed here, in one place: add fonts, sound fonts and
# other data packages to this list.
set(QUIBB_DEB_RUNTIME_DATA fonts-dejavu-core fonts-comic-neue fonts-noto-color-emoji fonts-opendyslexic
    timgm6mb-soundfont)

list(JOIN QUIBB_DEB_RUNTIME_DATA ", " deb_data_depends)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quibb)
set(CPACK_PACKAGE_VERSION ${QUIBB_VERSION})
set(CPACK_PACKAGE_VENDOR "the Quibb developers")
set(CPACK_PACKAGE_CONTACT "Quibb developers <developers@quibb.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comedy text adventure about a hapless hero")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quibb is a comedy text adventure told in pages of story with a few options\n\
each. Guide the hapless Quibb through a job interview, a Christmas, a hotdog\n\
episode and a detective's cases before the hours of the day run out. There\n\
are 117 endings to collect across runs, episode sheets that unlock pointers,\n\
trails and backgrounds, and a small script language with an editor for\n\
writing adventures of your own.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${deb_data_depends}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
