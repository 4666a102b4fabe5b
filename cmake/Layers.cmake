# SPDX-License-Identifier: GPL-3.0-or-later
# floortaper_layer(FOLDER SOURCES ... [LINKS ...])
# The static library floortaper_FOLDER, built from the sources of FOLDER. Its sources and whoever links it find
# the folder's headers as "FOLDER/Header.h" through an include folder that holds this folder alone; the libraries
# it links bring their own folders the same way. A header of a folder it does not link is not found.
function(floortaper_layer folder)
    cmake_parse_arguments(L "" "" "SOURCES;LINKS" ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    add_library(floortaper_${folder} STATIC ${L_SOURCES})
    target_include_directories(floortaper_${folder} PUBLIC ${root})
    target_link_libraries(floortaper_${folder} PUBLIC ${L_LINKS})
endfunction()
