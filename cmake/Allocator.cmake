# The allocator every program links instead of the C library's malloc. A scene change makes and
# frees tens of thousands of small blocks (objects, components, names, lists); a thread-caching
# allocator serves them in a fraction of the instructions and without the C library's
# consolidation passes. The sanitizer builds keep the C library's: they replace malloc themselves.
set(VX_ALLOCATOR "jemalloc" CACHE STRING "malloc the programs link: jemalloc, or system (the C library's)")
set_property(CACHE VX_ALLOCATOR PROPERTY STRINGS jemalloc system)

add_library(vx_allocator INTERFACE)
if(VX_SANITIZE OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(vx_allocator_used system)
else()
  set(vx_allocator_used ${VX_ALLOCATOR})
endif()
if(vx_allocator_used STREQUAL "jemalloc")
  pkg_check_modules(JEMALLOC IMPORTED_TARGET jemalloc>=5)
  if(NOT JEMALLOC_FOUND)
    message(FATAL_ERROR "jemalloc not found: run scripts/setup (it installs libjemalloc-dev), "
                        "or configure with -DVX_ALLOCATOR=system")
  endif()
  target_link_libraries(vx_allocator INTERFACE PkgConfig::JEMALLOC)
  target_compile_definitions(vx_allocator INTERFACE VX_ALLOCATOR_JEMALLOC)
elseif(NOT vx_allocator_used STREQUAL "system")
  message(FATAL_ERROR "VX_ALLOCATOR must be jemalloc or system, not '${VX_ALLOCATOR}'")
endif()
message(STATUS "Allocator: ${vx_allocator_used}")
