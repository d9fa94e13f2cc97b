# Warnings are errors in our own code; third-party headers come in as system includes.
add_library(brimvale_warnings INTERFACE)
target_compile_options(brimvale_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  # g++ 12 at -O3 reports false restrict overlaps inside std::string, and "maybe uninitialized" values inside
  # std::optional and coroutine frames that are always set; both are known false alarms of that compiler.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>)
