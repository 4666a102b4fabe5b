# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's own build flags, as its packages are built with them: the stack protector, _FORTIFY_SOURCE, read-only
# relocations bound at start (-z relro -z now). Left out of the sanitizer build, which fortified calls would hide
# errors from.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS AND NOT FLOORTAPER_SANITIZE)
    # debian_build_flags(VARIABLE NAME): dpkg-buildflags' NAME (CXXFLAGS, LDFLAGS, ...) as a list.
    function(debian_build_flags variable name)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${DPKG_BUILDFLAGS} --get ${name}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        set(${variable} ${flags} PARENT_SCOPE)
    endfunction()
    debian_build_flags(cppflags CPPFLAGS)
    debian_build_flags(cxxflags CXXFLAGS)
    debian_build_flags(cflags CFLAGS)
    debian_build_flags(ldflags LDFLAGS)
    add_compile_options(${cppflags} "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>" "$<$<COMPILE_LANGUAGE:C>:${cflags}>")
    add_link_options(${ldflags})
endif()
