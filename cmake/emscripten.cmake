# Building the checker page's core, tavro's own checking code as WebAssembly,
# with Debian's emscripten (make web; src/web/CMakeLists.txt is its project).
# emscripten's own platform file does the work; this one finds it where
# Debian installs it, as cmake/mingw-w64.cmake names the Windows compilers.
set(TAVRO_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's installation")
include(${TAVRO_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
