# The game for the browser, from the same sources (tools/web.sh configures this with emcmake).
# What differs lives here and in web/: the headers Emscripten's C++ library lacks (web/shim),
# the page's platform layer (web/platform) and the page itself (web/shell.html).

# The stand-in headers come before the C++ library's own; everything that links the engine sees them.
target_include_directories(vortelan_engine SYSTEM BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/web/shim)
# Coroutines under their standard names come from std::experimental here (web/shim/coroutine).
# A sequence resumes the one awaiting it by a tail call, which needs WebAssembly's tail calls.
target_compile_options(vortelan_engine PUBLIC -Wno-deprecated-experimental-coroutine -mtail-call)
target_link_options(vortelan_engine PUBLIC -mtail-call)
# The C library's POSIX and GNU names, as g++ and clang++ give them on Linux.
target_compile_definitions(vortelan_engine PUBLIC _GNU_SOURCE)
# The save reader reports a damaged file with an exception it catches itself: catching is built
# into that library only, where it is needed (it makes calls slower in the browser).
target_compile_options(vortelan_game PRIVATE -fexceptions)
target_link_options(vortelan PRIVATE -fexceptions)

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/platform/*.cpp)
target_sources(vortelan PRIVATE ${web_sources})
target_include_directories(vortelan PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vortelan PRIVATE idbfs.js)

set(font_dir /usr/share/fonts/truetype/dejavu)
set(web_link_options
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/platform/page.js"
    -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=1
    "-sEXPORTED_FUNCTIONS=_main,_free,_vortelan_save_show"
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,callMain"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/README.md"
    # The desktop's default font, at the path the game looks for it.
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
target_link_options(vortelan PRIVATE ${web_link_options})
set_target_properties(vortelan PROPERTIES OUTPUT_NAME index SUFFIX .html
                                          LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/platform/page.js")
