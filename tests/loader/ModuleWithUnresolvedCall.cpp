// A module that calls, but only from a function nobody calls, a function no
// library defines: as a module built against a library of another version.

extern "C" int jargonix_test_nowhere();

extern "C" __attribute__((visibility("default"))) int TheAnswer() { return 42; }

extern "C" __attribute__((visibility("default"))) int CallsNowhere() { return jargonix_test_nowhere(); }
