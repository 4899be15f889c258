// libhyphen 2.8 loses part of what it allocates for some pattern files (German and French among them)
// even after hnj_hyphen_free; switching to those languages loads them, so the leak checker would fail
// the whole run over a library's one-off loss. Only that library's allocations are excused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libhyphen.so\n"; }
