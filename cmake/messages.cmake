# The program's own messages in Japanese: po/ja.po compiled with msgfmt into
# locale/ja/LC_MESSAGES/tavro.mo in the build folder, where the program
# finds it beside itself (platform/messages.h), and installed under
# share/locale. For Windows the catalogue is converted to CP932 first: the
# libintl there is built without iconv and hands the texts back as they
# are. make pot remakes po/tavro.pot from the sources' _() and N_() marks.
find_program(TAVRO_MSGFMT msgfmt REQUIRED)
set(tavro_mo_dir ${CMAKE_BINARY_DIR}/locale/ja/LC_MESSAGES)
set(tavro_mo ${tavro_mo_dir}/tavro.mo)
if(WIN32)
  find_program(TAVRO_MSGCONV msgconv REQUIRED)
  add_custom_command(OUTPUT ${tavro_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tavro_mo_dir}
    COMMAND ${TAVRO_MSGCONV} -t CP932 -o ${CMAKE_BINARY_DIR}/ja-cp932.po ${CMAKE_SOURCE_DIR}/po/ja.po
    COMMAND ${TAVRO_MSGFMT} --check -o ${tavro_mo} ${CMAKE_BINARY_DIR}/ja-cp932.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/ja.po VERBATIM)
else()
  add_custom_command(OUTPUT ${tavro_mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tavro_mo_dir}
    COMMAND ${TAVRO_MSGFMT} --check -o ${tavro_mo} ${CMAKE_SOURCE_DIR}/po/ja.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/ja.po VERBATIM)
endif()
add_custom_target(tavro_catalogue ALL DEPENDS ${tavro_mo})
add_dependencies(tavro tavro_catalogue)
install(FILES ${tavro_mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/ja/LC_MESSAGES)

find_program(TAVRO_XGETTEXT xgettext)
if(TAVRO_XGETTEXT)
  file(GLOB_RECURSE tavro_pot_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
  list(SORT tavro_pot_sources)
  add_custom_target(pot
    COMMAND ${TAVRO_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword=_ --keyword=N_ --sort-by-file --add-location=file
            --package-name=tavro --package-version=${PROJECT_VERSION} --msgid-bugs-address=tavro@example.org
            -o po/tavro.pot ${tavro_pot_sources}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
endif()

# Windows: GNU libintl (tools/windeps/intl.sh), named by its full path, as
# the mailbox libraries' prefix holds a stand-in of the same names for GLib.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(TAVRO_WININTL "" CACHE PATH "The prefix of the Windows build of libintl (tools/windeps/intl.sh)")
  if(NOT EXISTS "${TAVRO_WININTL}/lib/libintl.a")
    message(FATAL_ERROR "TAVRO_WININTL (${TAVRO_WININTL}) holds no libintl: run tools/windeps/intl.sh")
  endif()
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/win32/messages.cpp PROPERTIES
    COMPILE_DEFINITIONS "TAVRO_LIBINTL_H=\"${TAVRO_WININTL}/include/libintl.h\"")
  target_link_libraries(tavro_platform PUBLIC ${TAVRO_WININTL}/lib/libintl.a)
endif()
