# make package: a Debian package of the program, its manual pages and the
# report's schema, as make install lays them out under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavro)
set(CPACK_PACKAGE_CONTACT "The tavro developers <tavro@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check Kelsorn Armor Knight data files for a tournament")
set(CPACK_PACKAGE_DESCRIPTION
  "tavro checks the players' Armor Knight (AK) data files of a Kelsorn match or
tournament against the game's parts catalogues, its weapon data and the
tournament's rules, lists the AKs that pass and reports every finding. It can
also cut AK data out of captured mail, check AKs against a game log and list
the weapons that the rules allow. Its texts are Shift-JIS (CP932).")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian keeps manual pages compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/gzipman.cmake)
include(CPack)
