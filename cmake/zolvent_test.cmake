# zolvent_gtest(NAME LABEL label SOURCES source... LIBRARIES library...
#               [COUNT_THROWS])
# A suite of GoogleTest: the executable NAME_test built from the sources,
# linked with the libraries and GoogleTest's main, run as the test NAME
# under the label (see the labels in the top CMakeLists.txt). COUNT_THROWS:
# where the counter of thrown exceptions is built, the suite counts them.
function(zolvent_gtest name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "COUNT_THROWS" "LABEL" "SOURCES;LIBRARIES")
    find_package(GTest REQUIRED)
    add_executable(${name}_test ${arg_SOURCES})
    target_link_libraries(${name}_test PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    if(arg_COUNT_THROWS AND TARGET thrown)
        target_link_libraries(${name}_test PRIVATE thrown)
        target_compile_definitions(${name}_test PRIVATE ZOLVENT_THROWS_COUNTED)
    endif()
    add_test(NAME ${name} COMMAND ${name}_test)
    set_tests_properties(${name} PROPERTIES LABELS ${arg_LABEL})
endfunction()
