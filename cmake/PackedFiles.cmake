# hemline_packed_library(NAME SOURCE stem FUNCTION name PACKER packer
#                        [FOLDERS folder mount ...] [FILES file path ...] [DEPENDS ...])
#
# A static library of data files packed into the program (src/tools/asset_packer.cpp): every *.json file
# under each folder at its mount, and each file at its path, compressed. Its header, `stem`.h, declares the
# function that inflates them (device::CompressedBytes, hence the device layer) and installs them as
# platform::PackedFiles. PACKER is the packer's target or its path (a build for another machine runs a
# native one). The pack is made again when any of its files changes.
function(hemline_packed_library name)
    cmake_parse_arguments(PACK "" "SOURCE;FUNCTION;PACKER" "FOLDERS;FILES;DEPENDS" ${ARGN})
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name})
    set(source ${folder}/${PACK_SOURCE}.cpp)
    set(header ${folder}/${PACK_SOURCE}.h)
    set(arguments)
    set(inputs)
    while(PACK_FOLDERS)
        list(POP_FRONT PACK_FOLDERS from mount)
        file(GLOB_RECURSE jsons CONFIGURE_DEPENDS ${from}/*.json)
        list(APPEND arguments --folder ${from} ${mount})
        list(APPEND inputs ${jsons})
    endwhile()
    while(PACK_FILES)
        list(POP_FRONT PACK_FILES from path)
        list(APPEND arguments --file ${from} ${path})
        list(APPEND inputs ${from})
    endwhile()
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${source} ${header}
                       COMMAND ${PACK_PACKER} ${source} ${PACK_FUNCTION} ${arguments}
                       DEPENDS ${PACK_PACKER} ${inputs} ${PACK_DEPENDS}
                       COMMENT "Packing the data files of ${name}")
    add_library(${name} STATIC ${source})
    target_link_libraries(${name} PUBLIC hemline_device)
    target_include_directories(${name} PUBLIC ${folder})
    # All the bytes are one string literal, far longer than the least length compilers must accept. (On the
    # source, so it comes after the warnings the target takes from its libraries.)
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -Wno-overlength-strings)
endfunction()

# hemline_packed_game(NAME PACKER packer ATLAS atlas [DEPENDS ...]): the game's data files as a program
# without a file system carries them: the assets folder (its JSON files) at HEMLINE_PACKED_ASSETS and the UI
# font's atlas (the browser's, HEMLINE_WEB_ATLAS) as ui.atlas in HEMLINE_PACKED_FONTS, where app::Assets
# looks when a table is installed. The header is PackedAssets.h; its app::InstallPackedAssets() installs them.
function(hemline_packed_game name)
    cmake_parse_arguments(GAME "" "PACKER;ATLAS" "DEPENDS" ${ARGN})
    hemline_packed_library(${name} SOURCE PackedAssets FUNCTION app::InstallPackedAssets PACKER ${GAME_PACKER}
                           FOLDERS ${PROJECT_SOURCE_DIR}/assets ${HEMLINE_PACKED_ASSETS}
                           FILES ${GAME_ATLAS} ${HEMLINE_PACKED_FONTS}/ui.atlas
                           DEPENDS ${GAME_DEPENDS})
endfunction()
