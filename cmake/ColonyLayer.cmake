# colony_layer(NAME DIRS dir... DEPS target...)
# One static library per layer, made of every source under the given folders. A layer links only
# the layers it may use, so an include of a forbidden layer fails to compile.
function(colony_layer NAME)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${NAME} STATIC ${sources})
        target_include_directories(${NAME} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${NAME} PUBLIC colony_options ${ARG_DEPS})
    else()
        # A layer with no sources yet still carries its include path and dependencies.
        add_library(${NAME} INTERFACE)
        target_include_directories(${NAME} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${NAME} INTERFACE colony_options ${ARG_DEPS})
    endif()
endfunction()

# colony_tests(NAME DIRS dir... DEPS target...)
# One test executable per layer from the mirrored folders under tests/.
function(colony_tests NAME)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()  # the glob is still watched: the target appears with its first test file
    endif()
    add_executable(${NAME} ${sources})
    target_include_directories(${NAME} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_compile_definitions(${NAME} PRIVATE
        COLONY_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
        COLONY_CONTENT_DIR="${COLONY_CONTENT_DIR}")
    target_link_libraries(${NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS ${NAME})
endfunction()
