# A Debian package of what `cmake --install` puts in place. Its library dependencies are
# computed by dpkg-shlibdeps from the binary, not listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZAV developers <zav@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Solve SEND + MORE = MONEY and the 3 x 3 magic square by search")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small desktop program, in French, that shows how search solves two classic constraint puzzles, the cryptarithm SEND + MORE = MONEY and the 3 x 3 magic square, with strategies that differ in how early they cut a branch.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries, so not found by dpkg-shlibdeps: the fonts the windows were laid out with and
# Qt's French texts. The program runs without them, with a fallback font and English texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
