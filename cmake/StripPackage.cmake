# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them: strips the program as dh_strip does.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/floortaper/floortaper)
foreach(program ${programs})
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
