# nlohmann-json as the target tessmoor_json. Under Emscripten, /usr/include
# cannot be on the include path (it would shadow Emscripten's own C library),
# so the header directory is reached through a link in the build tree.
add_library(tessmoor_json INTERFACE)
if(EMSCRIPTEN)
  set(json_include "${CMAKE_BINARY_DIR}/json-include")
  file(MAKE_DIRECTORY "${json_include}")
  file(CREATE_LINK /usr/include/nlohmann "${json_include}/nlohmann" SYMBOLIC)
  target_include_directories(tessmoor_json SYSTEM INTERFACE "${json_include}")
else()
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(tessmoor_json INTERFACE nlohmann_json::nlohmann_json)
endif()
