# The browser's game: the same game and engine, the device layer without the desktop's window, SQLite
# and programs, and the page's own backends (device/web). The UI font's atlas is only read there
# (device/text/web), never baked.
file(GLOB_RECURSE web_device_sources CONFIGURE_DEPENDS device/*.cpp)
list(FILTER web_device_sources EXCLUDE REGEX
     ".*/device/(window/(DesktopWindow|FramePacer)|gl/OffscreenGlContext|SqliteKeyValueStore|StoreLock|DesktopWebOpener|DeveloperPasswordSource|PngFile|text/UiFontAtlas)\\.cpp$")
add_library(hemline_device STATIC ${web_device_sources})
target_link_libraries(hemline_device PUBLIC hemline_platform)
target_include_directories(hemline_device SYSTEM PUBLIC ${HEMLINE_STB_INCLUDE})

file(GLOB_RECURSE web_app_sources CONFIGURE_DEPENDS app/*.cpp)
list(FILTER web_app_sources EXCLUDE REGEX
     ".*/app/(main|web/main|WindowedRun|OffscreenRun|OffscreenPainter|GameRunner|HeadlessRun|PicturePath|DesktopServices|pictures/.*|replay/.*)\\.cpp$")
add_library(hemline_app STATIC ${web_app_sources})
target_link_libraries(hemline_app PUBLIC hemline_game hemline_device)
target_compile_definitions(hemline_app PRIVATE HEMLINE_SOURCE_ASSETS="${HEMLINE_PACKED_ASSETS}"
                                               HEMLINE_PACKED_ASSETS="${HEMLINE_PACKED_ASSETS}"
                                               HEMLINE_PACKED_FONTS="${HEMLINE_PACKED_FONTS}")

# The data files go inside the program, which has no file system: the shipped assets and the browser's UI
# font atlas, packed by the packer and baked by the font baker of a native build, as this build's own can
# not run here. app::InstallPackedAssets() (PackedAssets.h) installs them; Assets then finds them.
set(HEMLINE_HOST_TOOLS "" CACHE PATH "The folder of the native hemline_asset_packer and hemline_font_baker")
foreach(tool hemline_asset_packer hemline_font_baker)
    if(NOT EXISTS ${HEMLINE_HOST_TOOLS}/${tool})
        message(FATAL_ERROR "${tool} not found in HEMLINE_HOST_TOOLS ('${HEMLINE_HOST_TOOLS}'): build the native "
                            "tools (cmake --preset play && cmake --build --preset play --target "
                            "hemline_asset_packer hemline_font_baker) and configure with "
                            "-DHEMLINE_HOST_TOOLS=${PROJECT_SOURCE_DIR}/build-play; make web does both")
    endif()
endforeach()
add_custom_command(OUTPUT ${HEMLINE_WEB_ATLAS}
                   COMMAND ${HEMLINE_HOST_TOOLS}/hemline_font_baker --web ${HEMLINE_UI_FONT} ${HEMLINE_WEB_ATLAS}
                   DEPENDS ${HEMLINE_HOST_TOOLS}/hemline_font_baker ${HEMLINE_UI_FONT}
                   COMMENT "Baking the browser's UI font atlas")
hemline_packed_game(hemline_web_assets PACKER ${HEMLINE_HOST_TOOLS}/hemline_asset_packer ATLAS ${HEMLINE_WEB_ATLAS})

add_executable(hemline_web app/web/main.cpp)
target_link_libraries(hemline_web PRIVATE hemline_app hemline_web_assets)
target_link_options(hemline_web PRIVATE -sEXPORTED_FUNCTIONS=_main,_hemline_inspect,_malloc,_free
                    -sEXPORTED_RUNTIME_METHODS=ccall -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
                    -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -lopenal)
set_target_properties(hemline_web PROPERTIES OUTPUT_NAME hemline RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The page, copied beside the script whenever it changes.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
                   DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)
add_custom_target(hemline_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)

# The same game as one HTML file, the form playable-ad networks take: the wasm inside the script, the
# script inside the page.
add_executable(hemline_web_single EXCLUDE_FROM_ALL app/web/main.cpp)
target_link_libraries(hemline_web_single PRIVATE hemline_app hemline_web_assets)
get_target_property(hemline_web_link_options hemline_web LINK_OPTIONS)
target_link_options(hemline_web_single PRIVATE ${hemline_web_link_options} -sSINGLE_FILE=1)
set_target_properties(hemline_web_single PROPERTIES OUTPUT_NAME hemline-single RUNTIME_OUTPUT_DIRECTORY
                                                                               ${CMAKE_BINARY_DIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/hemline.html
                   COMMAND ${CMAKE_COMMAND} -DPAGE=${PROJECT_SOURCE_DIR}/web/index.html
                           -DSCRIPT=${CMAKE_BINARY_DIR}/hemline-single.js -DOUT=${CMAKE_BINARY_DIR}/hemline.html
                           -P ${PROJECT_SOURCE_DIR}/web/InlinePage.cmake
                   DEPENDS hemline_web_single ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/InlinePage.cmake)
add_custom_target(hemline_web_single_page DEPENDS ${CMAKE_BINARY_DIR}/hemline.html)
