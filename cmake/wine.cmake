# Runs the tests of a Windows cross build under wine: ctest starts each test
# program through CMAKE_CROSSCOMPILING_EMULATOR.
#
# wine runs in a prefix of this build folder's own, created at build time,
# so that neither the user's ~/.wine nor a former run plays a part, and
# without a display: DISPLAY is unset (a console program needs none), the
# Gecko and Mono installers that a new prefix would offer are switched off,
# and wine's debug messages too, so that a test's output is its own.
find_program(ZOLVENT_WINE NAMES wine64 wine PATHS /usr/lib/wine
    DOC "wine, to run the Windows test programs")
find_program(ZOLVENT_WINESERVER NAMES wineserver PATHS /usr/lib/wine
    DOC "wine's server, to wait until a new wine prefix is written")
if(NOT ZOLVENT_WINE OR NOT ZOLVENT_WINESERVER)
    message(FATAL_ERROR "The tests of a Windows build run under wine; install wine64 or set CMAKE_CROSSCOMPILING_EMULATOR.")
endif()

set(wine_prefix ${CMAKE_BINARY_DIR}/wineprefix)
set(wine_environment
    ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    WINEPREFIX=${wine_prefix} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_environment} ${ZOLVENT_WINE})

# wineboot writes the new prefix; the server writes the registry out when it
# ends, which wineserver --wait waits for, so the first tests, started at
# once, find a complete prefix and do not each begin one. Without wine32,
# wineboot says it failed to open syswow64's rundll32.exe: the 32-bit half
# of the prefix, which no test uses.
add_custom_command(OUTPUT ${wine_prefix}/system.reg
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${wine_prefix}
    COMMAND ${wine_environment} ${ZOLVENT_WINE} wineboot --init
    COMMAND ${wine_environment} ${ZOLVENT_WINESERVER} --wait
    COMMENT "Creating the wine prefix for the tests"
    VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${wine_prefix}/system.reg)
