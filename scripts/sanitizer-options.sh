# Sourced by scripts/sanitize.sh and scripts/fuzz.sh; the tests set the same
# options in tests/CMakeLists.txt.
# The sanitizer build uses clang 14, whose runtimes libclang-rt-14-dev holds
# (scripts/prepare.sh installs both). Its folder comes first on the path so that
# the reports find the llvm-symbolizer of the same version.
export PATH=/usr/lib/llvm-14/bin:$PATH
# Leak detection is off: Qt, fontconfig and the platform plugin keep
# process-lifetime allocations (plugin loaders, font caches, global statics)
# that are never freed at exit, and LeakSanitizer lists them all on every test
# program, burying the reports that matter. abort_on_error makes a report end
# the program with a failure that ctest sees.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
# Print where undefined behaviour happened and stop at the first one, so that
# it fails the test instead of scrolling past in the log.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
