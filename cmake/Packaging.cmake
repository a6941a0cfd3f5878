# The Debian package: the program folder, exactly as `cmake --install` lays it out, under /opt/ley48217g, and
# the desktop integration (programs on the PATH, menu entry, icons, AppStream, manual pages, completion) in
# the system's folders. The integration is a component left out of a plain `cmake --install`, so that a
# program folder installed anywhere stays as it was.
set(LEY_PACKAGE_NAME ley48217g)
set(LEY_PACKAGE_FOLDER /opt/${LEY_PACKAGE_NAME})
set(LEY_APP_ID ar.gob.ley48217.ley48217g)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${PROJECT_BINARY_DIR}/packaging)

# The programs on the PATH: absolute links, since /usr and /opt are different top-level folders.
file(MAKE_DIRECTORY ${staged}/bin)
foreach(link_target IN ITEMS "ley48217g;Ley48217G" "ley48217g-cli;ley48217g-cli" "ley48217g-host;ley48217g-host")
  list(GET link_target 0 link)
  list(GET link_target 1 target)
  file(CREATE_LINK ${LEY_PACKAGE_FOLDER}/${target} ${staged}/bin/${link} SYMBOLIC)
  install(FILES ${staged}/bin/${link} DESTINATION /usr/bin COMPONENT desktop EXCLUDE_FROM_ALL)
endforeach()

# Manual pages and the changelog go compressed, reproducibly (no name or time stamp in the gzip header).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(source IN ITEMS man/ley48217g.1 man/ley48217g-cli.1 man/ley48217g-host.1 changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${staged}/${name}.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${packaging}/${source} > ${staged}/${name}.gz
    DEPENDS ${packaging}/${source}
    VERBATIM)
  list(APPEND compressed ${staged}/${name}.gz)
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed})
install(FILES ${staged}/ley48217g.1.gz ${staged}/ley48217g-cli.1.gz ${staged}/ley48217g-host.1.gz
        DESTINATION /usr/share/man/man1 COMPONENT desktop EXCLUDE_FROM_ALL)
install(FILES ${staged}/changelog.gz ${packaging}/copyright
        DESTINATION /usr/share/doc/${LEY_PACKAGE_NAME} COMPONENT desktop EXCLUDE_FROM_ALL)
install(FILES ${packaging}/lintian-overrides DESTINATION /usr/share/lintian/overrides
        RENAME ${LEY_PACKAGE_NAME} COMPONENT desktop EXCLUDE_FROM_ALL)

install(FILES ${packaging}/${LEY_APP_ID}.desktop DESTINATION /usr/share/applications
        COMPONENT desktop EXCLUDE_FROM_ALL)
install(FILES ${packaging}/${LEY_APP_ID}.metainfo.xml DESTINATION /usr/share/metainfo
        COMPONENT desktop EXCLUDE_FROM_ALL)
install(FILES ${packaging}/icon.svg DESTINATION /usr/share/icons/hicolor/scalable/apps
        RENAME ${LEY_APP_ID}.svg COMPONENT desktop EXCLUDE_FROM_ALL)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/${size}.png DESTINATION /usr/share/icons/hicolor/${size}x${size}/apps
          RENAME ${LEY_APP_ID}.png COMPONENT desktop EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${packaging}/bash-completion/ley48217g-cli ${packaging}/bash-completion/ley48217g-host
        DESTINATION /usr/share/bash-completion/completions COMPONENT desktop EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LEY_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Mesa de ayuda Ley 48.217")
set(CPACK_PACKAGE_CONTACT "Mesa de ayuda Ley 48.217 <mesadeayuda@ley48217.gob.ar>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solicitud del beneficio de amortización acelerada de la Ley 48.217")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Programa para los contribuyentes que solicitan el beneficio de amortización
acelerada en el impuesto a las ganancias del régimen de promoción de la
producción de combustibles: registra la solicitud, sus comprobantes, despachos
y servicios, importa archivos de ancho fijo y genera la presentación.
Incluye la herramienta de línea de comandos ley48217g-cli y ley48217g-host,
que hace las veces del sistema anfitrión.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries linked in (Qt, SQLCipher, libxlsxwriter for the exported workbooks, liborcus for the imported
# ones) are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the platform plugins (a window, or offscreen for the
# batch tool), Qt's Spanish catalogues for its own dialogs, and a font for reports and the summary form.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${LEY_PACKAGE_FOLDER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${LEY_PACKAGE_FOLDER})
# One package of both components: the program folder and the integration left out of a plain install.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};desktop;/")
# The program folder is read-only for everybody, root included: the programs then write in each user's data
# folder (see src/platform/DataFolder.h) and never into the installed files.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ReadOnlyProgramFolder.cmake)
include(CPack)
