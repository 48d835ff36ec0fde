# make package: a Debian package of what make install lays out under /usr.
# It is the project's own release, so its version is the project's, with no
# revision of a packager, and its changelog is packaging/changelog, whose
# newest entry must name that version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavro)
set(CPACK_PACKAGE_CONTACT "The tavro developers <tavro@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check Kelsorn Armor Knight data files for a tournament")
set(CPACK_PACKAGE_DESCRIPTION
  "tavro checks the players' Armor Knight (AK) data files of a Kelsorn match or
tournament against the game's parts catalogues, its weapon data and the
tournament's rules, lists the AKs that pass and reports every finding. It
cuts AK data out of mail and saves them: captured mail files, and Internet
mail (mbox files, single messages, Maildir folders). It also checks AKs
against a game log, lists the weapons that the rules allow, and writes the
report of a run as one web page or as JSON, ready to publish. Its texts are
Shift-JIS (CP932).")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian keeps manual pages and changelogs compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debcompress.cmake)

file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^tavro \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins '${newest}', not an entry for tavro ${PROJECT_VERSION}")
endif()
include(CPack)
