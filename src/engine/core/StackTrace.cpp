/*
 * Walks the calling thread's stack and turns it into text in two passes. The unwinder first calls
 * CollectFrame for each frame, which stores bare addresses in an UnwindState. Capture then looks
 * up each stored address and writes one line for it.
 */
#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <unwind.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

struct UnwindState {
    std::vector<void*> frames;
    int skip = 0;
    int max = 0;
};

_Unwind_Reason_Code CollectFrame(struct _Unwind_Context* context, void* arg) {
    auto* state = static_cast<UnwindState*>(arg);
    const auto pc = _Unwind_GetIP(context);
    if (pc == 0) return _URC_END_OF_STACK;
    if (state->skip > 0) {
        --state->skip;
        return _URC_NO_REASON;
    }
    state->frames.push_back(reinterpret_cast<void*>(pc));
    // Tested after the push, so with a limit of 48 the walk stops as soon as the 48th frame is
    // stored.
    return static_cast<int>(state->frames.size()) >= state->max ? _URC_END_OF_STACK : _URC_NO_REASON;
}

std::string Demangle(const char* symbol) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    // Plain C names such as main do not demangle and are returned as they are.
    if (status != 0 || demangled == nullptr) return symbol;
    std::string result(demangled);
    // __cxa_demangle allocates the text with malloc, so it is released with free.
    std::free(demangled);
    return result;
}

}  // namespace

// _Unwind_Backtrace and dladdr exist on glibc and on Android's bionic alike, unlike <execinfo.h>.
std::string StackTrace::Capture(int skipFrames, int maxFrames) {
    UnwindState state;
    state.skip = skipFrames + 1;  // this function
    state.max = maxFrames;
    state.frames.reserve(static_cast<size_t>(maxFrames));
    _Unwind_Backtrace(&CollectFrame, &state);

    std::string text;
    for (void* frame : state.frames) {
        Dl_info info{};
        char line[64];
        std::snprintf(line, sizeof line, "%p ", frame);
        text += line;
        if (dladdr(frame, &info) != 0 && info.dli_sname != nullptr) {
            text += Demangle(info.dli_sname);
        } else if (info.dli_fname != nullptr) {
            text += info.dli_fname;
        } else {
            text += "??";
        }
        text += '\n';
    }
    return text;
}

}  // namespace engine
