# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all), for the
# program and the libraries it is made of; PIE and RELRO are the toolchain's defaults already.
# Left out of the sanitizer builds, where fortified calls would hide faults from the sanitizers.
if(NOT VASTREL_SANITIZE AND NOT VASTREL_FUZZ)
  foreach(target IN ITEMS vastrel vastrel_shell vastrel_view vastrel_view_rules
                         vastrel_pages vastrel_text)
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    # Fortified calls need the optimiser, and glibc warns without it.
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endforeach()
  # All symbols bound at start, so that RELRO makes the whole GOT read-only.
  target_link_options(vastrel PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()
