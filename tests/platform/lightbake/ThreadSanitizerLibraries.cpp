// The ray tracer's task scheduler (TBB) is built without ThreadSanitizer: its own locks are invisible to it, so what
// its threads do among themselves is reported as races. Reports with a frame of it are passed over; ours are not.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "race:libtbb.so\n"; }
#endif
