// The X11 path of SDL keeps a D-Bus connection buffer alive for the whole process; it is not
// ours and LeakSanitizer cannot tell.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
