# Installing the desktop game: the binary, its data beside it in the prefix (found relative to the binary, so a
# prefix can move), the desktop entry, icons, AppStream metainfo and the credits; and a .deb made by CPack.
include(GNUInstallDirs)
set(SJ_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/starry-jigsaw)
file(RELATIVE_PATH SJ_DATA_FROM_BINARY /${CMAKE_INSTALL_BINDIR} /${SJ_INSTALL_DATA_DIR})
target_compile_definitions(platform PRIVATE SJ_DATA_FROM_BINARY="${SJ_DATA_FROM_BINARY}")

set(SJ_APP_ID com.starryjigsaw.game)
set(SJ_SOURCE_URL "https://example.org/starry-jigsaw/raw/main" CACHE STRING
    "Where the source tree is published; the AppStream screenshots are named by their path under it")
configure_file(${CMAKE_SOURCE_DIR}/tools/desktop/${SJ_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${SJ_APP_ID}.metainfo.xml @ONLY)

# The installed binary carries no debug information unless asked for; `cmake --install --strip` is then implied,
# for the .deb as well, which CPack installs through the same rules.
option(SJ_INSTALL_DEBUG_INFO "Install the game binary with its debug information instead of stripped" OFF)
if(NOT SJ_INSTALL_DEBUG_INFO)
  install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
endif()
install(TARGETS starry-jigsaw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SJ_DATA_DIR}/ DESTINATION ${SJ_INSTALL_DATA_DIR} PATTERN .artbake EXCLUDE)
install(FILES tools/desktop/${SJ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${SJ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SJ_DATA_DIR}/icons/starry-jigsaw.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SJ_APP_ID}.svg)
install(FILES ${SJ_DATA_DIR}/icons/starry-jigsaw-256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${SJ_APP_ID}.png)
install(FILES CREDITS DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/starry-jigsaw)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starry-jigsaw)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Picture jigsaw for children from two to five")
set(CPACK_PACKAGE_CONTACT "Starry Jigsaw developers <games@starryjigsaw.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)  # the art is PNG and the sound Ogg already: xz would only be slower
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # the SDL, Box2D and SQLite libraries the binary links, as Debian names them
include(CPack)
