# Sets the core module (CORE, one JavaScript file holding the WebAssembly)
# into the page template (TEMPLATE) in place of its marker, giving OUTPUT.
# A "</script" inside the module would end the page's script early; it is
# written "<\/script", which JavaScript reads alike.
file(READ ${TEMPLATE} page)
file(READ ${CORE} core)
string(REPLACE "</script" "<\\/script" core "${core}")
string(FIND "${page}" "/*@TAVRO_CORE@*/" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no /*@TAVRO_CORE@*/ marker")
endif()
string(REPLACE "/*@TAVRO_CORE@*/" "${core}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
