# What `cmake --install` puts under the prefix: the game, its assets, the menu entry, icons, software-centre page,
# man page and docs. Tests, benches and fuzz targets stay in the build folder.
set(HB_APP_ID io.github.housebreak.Housebreak)
set(HB_HOMEPAGE https://housebreak.github.io)
set(HB_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
set(HB_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS housebreak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/housebreak)

configure_file(${HB_PACKAGING}/housebreak.desktop.in ${HB_PACKAGING_OUT}/${HB_APP_ID}.desktop @ONLY)
configure_file(${HB_PACKAGING}/housebreak.metainfo.xml.in ${HB_PACKAGING_OUT}/${HB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${HB_PACKAGING_OUT}/${HB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HB_PACKAGING_OUT}/${HB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once, as SVG; the sizes a desktop asks for are rendered from it at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(HB_ICON_SIZES 16 32 48 64 128 256 512)
set(HB_ICONS)
foreach(size ${HB_ICON_SIZES})
  set(png ${HB_PACKAGING_OUT}/icons/${size}/${HB_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HB_PACKAGING_OUT}/icons/${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${HB_PACKAGING}/icon.svg
    DEPENDS ${HB_PACKAGING}/icon.svg VERBATIM)
  list(APPEND HB_ICONS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HB_PACKAGING}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${HB_APP_ID}.svg)

# Man pages are installed compressed, as Debian's policy asks; -n keeps the archive free of a time stamp.
set(HB_MAN_PAGE ${HB_PACKAGING_OUT}/housebreak.6.gz)
add_custom_command(OUTPUT ${HB_MAN_PAGE}
  COMMAND gzip -9 -n -c ${HB_PACKAGING}/housebreak.6 > ${HB_MAN_PAGE}
  DEPENDS ${HB_PACKAGING}/housebreak.6 VERBATIM)
install(FILES ${HB_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_custom_target(housebreak_desktop_files ALL DEPENDS ${HB_ICONS} ${HB_MAN_PAGE})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${HB_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
