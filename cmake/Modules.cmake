# The engine is split into one static library per module so that each builds and tests on its own.
# engine/core's base files (log, main-thread queue, clocks, frame time) are their own module, "base", since
# every other module stands on them and core itself stands on the others.
set(BRIMVALE_BASE_FILES
  ${CMAKE_SOURCE_DIR}/engine/core/Log.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/MainThread.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/Names.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/Clock.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/EngineState.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/Time.cpp)

# Sanitizer builds make shared libraries: each of some forty test programs links the whole game, and as static
# copies they took 8 GB a build folder (the sanitizers' metadata alone is over 100 MB a program).
if(BRIMVALE_SANITIZE OR BRIMVALE_TSAN)
  set(BRIMVALE_LIBRARY_KIND SHARED)
else()
  set(BRIMVALE_LIBRARY_KIND STATIC)
endif()

function(brimvale_static_or_interface target sources)
  if(sources)
    add_library(${target} ${BRIMVALE_LIBRARY_KIND} ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE brimvale_warnings)
    set(scope PUBLIC PARENT_SCOPE)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    set(scope INTERFACE PARENT_SCOPE)
  endif()
endfunction()

# brimvale_engine_module(name [DEPS mod...]): sources are engine/<name>/**/*.cpp.
function(brimvale_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  if(name STREQUAL "base")
    set(sources ${BRIMVALE_BASE_FILES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${name}/*.cpp)
    if(name STREQUAL "core")
      list(REMOVE_ITEM sources ${BRIMVALE_BASE_FILES})
    endif()
  endif()
  set(target brimvale_engine_${name})
  brimvale_static_or_interface(${target} "${sources}")
  foreach(dep ${M_DEPS})
    target_link_libraries(${target} ${scope} brimvale_engine_${dep})
  endforeach()
  if(M_LIBS)
    target_link_libraries(${target} ${scope} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY BRIMVALE_ENGINE_MODULES ${target})
endfunction()

function(brimvale_engine)
  brimvale_engine_module(base LIBS Threads::Threads)
  brimvale_engine_module(math DEPS base)
  brimvale_engine_module(async DEPS base)
  brimvale_engine_module(text DEPS base LIBS OpenSSL::Crypto)
  brimvale_engine_module(storage DEPS text math base LIBS nlohmann_json::nlohmann_json)
  brimvale_engine_module(net DEPS async storage text base LIBS CURL::libcurl OpenSSL::Crypto)
  brimvale_engine_module(core DEPS math async text storage base)
  # Modules built on the object model.
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/engine/*)
  foreach(d ${dirs})
    get_filename_component(n ${d} NAME)
    if(IS_DIRECTORY ${d} AND NOT n MATCHES "^(core|math|async|text|storage|net|ui)$")
      brimvale_engine_module(${n} DEPS core)
    endif()
  endforeach()
  # The widget toolkit reads touches and the screen.
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/engine/ui)
    brimvale_engine_module(ui DEPS core input render tween)
  endif()
  get_property(modules GLOBAL PROPERTY BRIMVALE_ENGINE_MODULES)
  add_library(brimvale_engine INTERFACE)
  target_link_libraries(brimvale_engine INTERFACE ${modules})
  target_include_directories(brimvale_engine SYSTEM INTERFACE ${STB_INCLUDE_DIR})
endfunction()

# One static library for each layer above the engine, made of every source under its folder.
function(brimvale_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  # Developer panels (game/**/developer/) are compiled only into developer builds.
  if(name STREQUAL "game" AND NOT BRIMVALE_DEVELOPER)
    list(FILTER sources EXCLUDE REGEX "/game/([^/]+/)*developer/")
  endif()
  set(target brimvale_${name})
  brimvale_static_or_interface(${target} "${sources}")
  foreach(dep ${ARGN})
    target_link_libraries(${target} ${scope} brimvale_${dep})
  endforeach()
  if(name STREQUAL "game")
    # Arabic shaping of the interface's texts.
    target_link_libraries(${target} ${scope} PkgConfig::FRIBIDI)
    if(BRIMVALE_DEVELOPER)
      target_compile_definitions(${target} ${scope} BRIMVALE_DEVELOPER_BUILD=1)
    endif()
  endif()
endfunction()

# One test executable per folder under tests/; files ending in _threads_test.cpp go to a second one labelled
# "threads" so that ThreadSanitizer can run them alone. tests/engine/<module> links only that module,
# tests/<layer>/ only that layer (and what it stands on); tests/e2e the whole program's support library.
# CTest runs every test alone and every executable whole.
function(brimvale_tests_in dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB thread_sources CONFIGURE_DEPENDS ${dir}/*_threads_test.cpp)
  if(thread_sources)
    list(REMOVE_ITEM sources ${thread_sources})
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${dir}/*_fixture.cpp ${dir}/support/*.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" stem "${rel}")
  if(rel MATCHES "^engine/([^/]+)")
    set(under_test brimvale_engine_${CMAKE_MATCH_1})
  elseif(rel STREQUAL "engine")
    # tests/engine itself: the engine as a whole (its one reset).
    set(under_test brimvale_engine)
  elseif(rel MATCHES "^(services|sdk|game|app)(/|$)")
    set(under_test brimvale_${CMAKE_MATCH_1})
  else()
    set(under_test brimvale_test_support)
  endif()
  foreach(kind plain threads)
    if(kind STREQUAL "plain")
      set(files ${sources})
      set(target test_${stem})
    else()
      set(files ${thread_sources})
      set(target test_${stem}_threads)
    endif()
    if(NOT files)
      continue()
    endif()
    add_executable(${target} ${files} ${support})
    target_link_libraries(${target} PRIVATE ${under_test} brimvale_test_main brimvale_warnings)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_include_directories(${target} SYSTEM PRIVATE ${HTTPLIB_INCLUDE_DIR})
    if(TARGET PkgConfig::HTTPLIB)
      target_link_libraries(${target} PRIVATE PkgConfig::HTTPLIB)
    endif()
    # Each test alone, and the whole executable as one process too ("whole"), so that a test leaning on what
    # another left behind fails.
    add_test(NAME ${target}.whole COMMAND ${target})
    if(kind STREQUAL "threads")
      gtest_discover_tests(${target} PROPERTIES LABELS threads DISCOVERY_TIMEOUT 60)
      set_tests_properties(${target}.whole PROPERTIES LABELS "threads;whole")
    else()
      gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
      set_tests_properties(${target}.whole PROPERTIES LABELS whole)
    endif()
  endforeach()
endfunction()
