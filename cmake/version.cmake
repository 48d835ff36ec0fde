# Writes OUTPUT, the header of the version that --version prints: VERSION,
# the project's, and the git description of the checkout at SOURCE_DIR when
# the program is built from one. Run at every build; the header is rewritten
# only when its text changes, so nothing is rebuilt for nothing.
set(describe "")
find_program(GIT_COMMAND git)
if(GIT_COMMAND)
  execute_process(COMMAND ${GIT_COMMAND} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Only the sources' own checkout counts, not one that merely holds them.
  if(rc EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND ${GIT_COMMAND} -C ${SOURCE_DIR} describe --tags --always --dirty
                      OUTPUT_VARIABLE describe RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT rc EQUAL 0)
        set(describe "")
      endif()
    endif()
  endif()
endif()

set(text "// Made by cmake/version.cmake at build time.\n#define TAVRO_VERSION \"${VERSION}\"\n#define TAVRO_GIT_DESCRIBE \"${describe}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
