# Builds that look for faults in the code that needs no display: sanitizers and fuzzing.
option(VASTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VASTREL_FUZZ "Also build the libFuzzer targets (clang only); implies the sanitizers" OFF)
option(VASTREL_GUI_TESTS "Build the tests that need a display" ON)

if(VASTREL_SANITIZE OR VASTREL_FUZZ)
  # Every fault stops the run, so that a test cannot pass with a report in its output.
  set(VASTREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                              -fno-omit-frame-pointer)
  add_compile_options(${VASTREL_SANITIZER_FLAGS})
  add_link_options(${VASTREL_SANITIZER_FLAGS})
endif()

if(VASTREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VASTREL_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in all code; only the fuzz targets link libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
