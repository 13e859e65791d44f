# The browser build (emscripten). Debian's header-only libraries come in through a folder of links to
# their own folders only: -I/usr/include would put the host's C library before emscripten's.
set(HEMLINE_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${HEMLINE_WEB_HEADERS})
foreach(folder glm nlohmann stb)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} not found: run scripts/deps.sh")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${HEMLINE_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(hemline_web_headers INTERFACE)
target_include_directories(hemline_web_headers SYSTEM INTERFACE ${HEMLINE_WEB_HEADERS})
add_library(glm::glm ALIAS hemline_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS hemline_web_headers)
set(HEMLINE_STB_INCLUDE ${HEMLINE_WEB_HEADERS})

# Exceptions carry the game's load errors; WebAssembly's own exceptions cost far less code than
# emscripten's JavaScript ones. Link-time optimisation lets the linker drop what the web never calls.
add_compile_options(-fwasm-exceptions -flto)
add_link_options(-fwasm-exceptions -flto)

# Closure minifies the JavaScript glue (about 27 KB gzipped to 17); scripts/deps.sh installs the compiler
# emscripten needs (npm's, pinned in web/package.json) and the web preset points EM_CLOSURE_COMPILER at it.
add_link_options("SHELL:--closure 1")
