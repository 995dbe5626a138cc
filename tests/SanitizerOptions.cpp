// Built into every test binary. LeakSanitizer's record of the dynamic TLS of the dlopened GL
// driver can hold a range that is not mapped, and its tracer then dies at exit ("Tracer caught
// signal 11"): leave dynamic TLS unscanned. Our own TLS is static and still scanned.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
