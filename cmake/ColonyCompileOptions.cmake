# Flags shared by every target of the project. Floating point must give the same bits on x86-64 and
# arm64 (generated maps and replays depend on it), so contraction into FMA is off and fast-math never on.
add_library(colony_options INTERFACE)
# A result marked [[nodiscard]] dropped on the floor is an error: an install handle (engine::Subscription)
# that is not kept would uninstall at once.
target_compile_options(colony_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror=unused-result
    -ffp-contract=off -fno-fast-math)
if(COLONY_SANITIZE)
    target_compile_options(colony_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(colony_options INTERFACE -fsanitize=address,undefined)
endif()
if(COLONY_TSAN)
    target_compile_options(colony_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(colony_options INTERFACE -fsanitize=thread)
endif()
if(COLONY_FUZZ)
    # clang 14 also needs -fno-sanitize=function with this code base (calls through casted pointers in
    # the C libraries' callbacks).
    target_compile_options(colony_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
        -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(colony_options INTERFACE -fsanitize=address,undefined -fno-sanitize=function)
endif()
