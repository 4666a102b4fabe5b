# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules and the Debian package.

if(WIN32)
    # A GUI-subsystem program; qtmain's WinMain turns the wide command line into main's arguments.
    set_target_properties(floortaper PROPERTIES WIN32_EXECUTABLE ON)
    # Qt 6's Core brings its entry point by itself.
    if(FLOORTAPER_QT STREQUAL 5)
        target_link_libraries(floortaper PRIVATE Qt5::WinMain)
    endif()
    return()
endif()

# help() looks for Floortaper.html beside the real executable, and the window icon, unless the icon theme has the
# installed floortaper icons, is a file name relative to the working directory, so the program and both files share
# one directory; bin/ only holds a link to it. The desktop entry's Path names that directory.
set(FLOORTAPER_INSTALL_DIR lib/floortaper)
install(TARGETS floortaper RUNTIME DESTINATION ${FLOORTAPER_INSTALL_DIR})
install(FILES app/Floortaper.html app/Floortaper_de.html app/microphone.png DESTINATION ${FLOORTAPER_INSTALL_DIR})

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../${FLOORTAPER_INSTALL_DIR}/floortaper ${CMAKE_BINARY_DIR}/packaging/floortaper SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/floortaper DESTINATION bin)

# The desktop entry is written at install time: the prefix is only known then (cmake --install --prefix, or cpack's
# /usr).
install(CODE "set(FLOORTAPER_INSTALL_DIR ${FLOORTAPER_INSTALL_DIR})
configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/app/floortaper.desktop.in\" \"${CMAKE_BINARY_DIR}/packaging/floortaper.desktop\"
               @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/packaging/floortaper.desktop DESTINATION share/applications)
# What software centres show about the program; it names the launcher above.
install(FILES app/org.example.floortaper.metainfo.xml DESTINATION share/metainfo)
# The PNGs are rendered from microphone.svg: rsvg-convert -w N -h N app/microphone.svg -o app/icons/floortaper-N.png
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES app/icons/floortaper-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME floortaper.png)
endforeach()
install(FILES app/microphone.svg DESTINATION share/icons/hicolor/scalable/apps RENAME floortaper.svg)

# Debian's documentation of the package: the licence in DEP-5 form, the change log (in Debian's form, made from
# CHANGELOG.md) and the manual page, compressed as Debian's policy has them (gzip -9n: no name or time stamp, so the
# same text packs to the same bytes).
set(packaging ${CMAKE_BINARY_DIR}/packaging)
configure_file(docs/floortaper.1.in ${packaging}/floortaper.1 @ONLY)
set(FLOORTAPER_MAINTAINER "Floortaper developers <floortaper@floortaper.example.org>")
add_custom_command(OUTPUT ${packaging}/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
                           -DOUTPUT=${packaging}/changelog -DMAINTAINER=${FLOORTAPER_MAINTAINER}
                           -P ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
                   COMMAND gzip -9n -f ${packaging}/changelog
                   DEPENDS CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake VERBATIM)
add_custom_command(OUTPUT ${packaging}/floortaper.1.gz COMMAND gzip -9n -k -f ${packaging}/floortaper.1
                   DEPENDS ${packaging}/floortaper.1 VERBATIM)
add_custom_target(floortaper_docs ALL DEPENDS ${packaging}/changelog.gz ${packaging}/floortaper.1.gz)
install(FILES docs/copyright ${packaging}/changelog.gz DESTINATION share/doc/floortaper)
install(FILES ${packaging}/floortaper.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME floortaper)
set(CPACK_PACKAGE_VENDOR "Floortaper")
set(CPACK_PACKAGE_CONTACT ${FLOORTAPER_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL "https://floortaper.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "records a dance caller's evening into numbered MP3 files")
# Lines of at most 80 columns, as Debian's package lists show them.
set(CPACK_PACKAGE_DESCRIPTION "Floortaper records live sound from a sound card straight into
numbered MP3 files with ID3 tags. Each recording is started and stopped by
hand or, with sound activation, when the level rises above and falls below
set levels.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Stripped as Debian strips its programs: without the symbols, and without the compiler's .comment and .note
# sections, which no one reads from an installed program.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackage.cmake)
# Qt's libraries, libpulse0 and libmpg123-0 (the decoder of playback) come from the shared-library scan. The audio
# back ends are plugins and the encoder is opened with QLibrary, so neither shows up there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt 6 records through the audio code inside its multimedia library, but keeps the X11 platform plugin apart.
if(FLOORTAPER_QT STREQUAL 5)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5multimedia5-plugins, libmp3lame0")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libmp3lame0")
endif()
# The help file opens in the browser through xdg-open on desktops without a handler of their own. The icons in
# hicolor are found through that theme's index, which hicolor-icon-theme installs.
# Qt's own texts (the buttons of its boxes and dialogs) in the desktop's language come from Qt's translations.
if(FLOORTAPER_QT STREQUAL 5)
    set(qt_translations qttranslations5-l10n)
else()
    set(qt_translations qt6-translations-l10n)
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, hicolor-icon-theme, ${qt_translations}")
include(CPack)
