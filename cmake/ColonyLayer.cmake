# The layers are declared once, in src/CMakeLists.txt, with colony_layer. Each declaration makes the
# layer's library (or the game executable), records the layer for its test executable and for the
# layer check (tools/checks/layer_check.py reads the table written by colony_write_layer_table).

# colony_layer(NAME [EXECUTABLE] DIRS folder... [USES layer...] [LINKS target...] [HEADERS pattern...]
#              [TESTS test-executable])
#   DIRS     folders under src/ whose sources (recursively) make the layer; tests/<folder> holds its tests
#   USES     the layers it may use, all declared before it (what they use may be used too)
#   LINKS    third-party libraries it links
#   HEADERS  the third-party headers its files may include: "name.h" exactly, "folder/" for a folder
#   TESTS    the name of the test executable built from tests/<folder>... (none when left out)
#   PLATFORM the layer needs the platform libraries (SDL, GL, FreeType, libhyphen, curl)
# With COLONY_PLATFORM=OFF, a PLATFORM layer and every layer that uses one is recorded for the layer
# check but not built.
function(colony_layer NAME)
    cmake_parse_arguments(ARG "EXECUTABLE;PLATFORM" "TESTS" "DIRS;USES;LINKS;HEADERS" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY COLONY_LAYERS ${NAME})
    set_property(GLOBAL PROPERTY COLONY_LAYER_${NAME}_DIRS ${ARG_DIRS})
    set_property(GLOBAL PROPERTY COLONY_LAYER_${NAME}_USES ${ARG_USES})
    set_property(GLOBAL PROPERTY COLONY_LAYER_${NAME}_HEADERS ${ARG_HEADERS})
    set_property(GLOBAL PROPERTY COLONY_LAYER_${NAME}_TESTS ${ARG_TESTS})
    set(_colony_built TRUE)
    if(ARG_PLATFORM AND NOT COLONY_PLATFORM)
        set(_colony_built FALSE)
    endif()
    foreach(used IN LISTS ARG_USES)
        get_property(used_built GLOBAL PROPERTY COLONY_LAYER_${used}_BUILT)
        if(NOT used_built)
            set(_colony_built FALSE)
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY COLONY_LAYER_${NAME}_BUILT ${_colony_built})
    if(NOT _colony_built)
        # Still a target, so that settings made on it after the declaration stay valid; never built.
        if(ARG_EXECUTABLE)
            add_executable(${NAME} EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/cmake/Unbuilt.cpp")
        else()
            add_library(${NAME} STATIC EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/cmake/Unbuilt.cpp")
        endif()
        set_target_properties(${NAME} PROPERTIES COLONY_UNBUILT TRUE)
        return()
    endif()

    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(ARG_EXECUTABLE)
        add_executable(${NAME} ${sources})
        target_include_directories(${NAME} PRIVATE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${NAME} PRIVATE colony_options ${ARG_USES} ${ARG_LINKS})
    elseif(sources)
        add_library(${NAME} STATIC ${sources})
        target_include_directories(${NAME} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${NAME} PUBLIC colony_options ${ARG_USES} ${ARG_LINKS})
    else()
        # A layer with no sources yet still carries its include path and dependencies.
        add_library(${NAME} INTERFACE)
        target_include_directories(${NAME} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${NAME} INTERFACE colony_options ${ARG_USES} ${ARG_LINKS})
    endif()
endfunction()

# colony_layer_exception(FILE INCLUDE)
# Lets one include of one file (a path from the source tree) through the layer check while the file is
# being reworked elsewhere. The check says when the include is gone and the exception can go too.
function(colony_layer_exception FILE INCLUDE)
    set_property(GLOBAL APPEND PROPERTY COLONY_LAYER_EXCEPTIONS "{\"file\": \"${FILE}\", \"include\": \"${INCLUDE}\"}")
endfunction()

# A JSON list of strings.
function(_colony_json_list OUT)
    set(items)
    foreach(item IN LISTS ARGN)
        list(APPEND items "\"${item}\"")
    endforeach()
    list(JOIN items ", " joined)
    set(${OUT} "[${joined}]" PARENT_SCOPE)
endfunction()

# colony_write_layer_table(FILE)
# Writes every declared layer, in declaration order, as JSON for the layer check.
function(colony_write_layer_table FILE)
    get_property(layers GLOBAL PROPERTY COLONY_LAYERS)
    set(entries)
    foreach(layer IN LISTS layers)
        set(fields "\"name\": \"${layer}\"")
        foreach(key DIRS USES HEADERS)
            get_property(values GLOBAL PROPERTY COLONY_LAYER_${layer}_${key})
            _colony_json_list(json ${values})
            string(TOLOWER ${key} lower)
            string(APPEND fields ", \"${lower}\": ${json}")
        endforeach()
        list(APPEND entries "    {${fields}}")
    endforeach()
    list(JOIN entries ",\n" body)
    get_property(exceptions GLOBAL PROPERTY COLONY_LAYER_EXCEPTIONS)
    list(JOIN exceptions ", " exceptions)
    file(CONFIGURE OUTPUT "${FILE}" CONTENT "{\"layers\": [\n${body}\n],\n\"exceptions\": [${exceptions}]}\n" @ONLY)
endfunction()

# colony_tests(NAME DIRS dir... DEPS target...)
# One test executable from folders under tests/. Skipped when a layer it tests is not built
# (COLONY_PLATFORM=OFF).
function(colony_tests NAME)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    foreach(dep IN LISTS ARG_DEPS)
        if(TARGET ${dep})
            get_target_property(unbuilt ${dep} COLONY_UNBUILT)
        endif()
        if(NOT TARGET ${dep} OR unbuilt)
            return()
        endif()
    endforeach()
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
        # programs/ folders hold helper programs that tests start, each its own executable.
        list(FILTER found EXCLUDE REGEX "/programs/")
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

# colony_layer_tests()
# The test executable of every layer declared with TESTS, from the layer's folders under tests/.
function(colony_layer_tests)
    get_property(layers GLOBAL PROPERTY COLONY_LAYERS)
    foreach(layer IN LISTS layers)
        get_property(tests GLOBAL PROPERTY COLONY_LAYER_${layer}_TESTS)
        get_property(dirs GLOBAL PROPERTY COLONY_LAYER_${layer}_DIRS)
        if(tests)
            colony_tests(${tests} DIRS ${dirs} DEPS ${layer})
        endif()
    endforeach()
endfunction()
