# Warnings are errors in our own code; third-party headers come in as system includes.
add_library(brimvale_warnings INTERFACE)
target_compile_options(brimvale_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers)
