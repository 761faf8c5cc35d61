# `cpack -G DEB` in the build folder makes housebreak_VERSION_ARCH.deb from the install rules; its dependencies are
# read from the libraries the game links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME housebreak)
set(CPACK_PACKAGE_VENDOR "The Housebreak developers")
set(CPACK_PACKAGE_CONTACT "The Housebreak developers <housebreak@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person house-burglary game")
# Debian's long description, under the summary: lines under 80 columns.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Drive to the house, park in the marked zone, walk in, open doors and gates,"
  "collect the four loot items, sell them for score, and get out before the"
  "alarm countdown runs out or the police man catches you."
  "Eight houses; keyboard and mouse, gamepad or touch screen.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${HB_HOMEPAGE})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL driver is loaded at run time (libepoxy, SDL), so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
