# The editor's part of the publications library: its headers and the code highlighter it asks.
target_include_directories(veltan_publications PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(veltan_publications PUBLIC veltan_highlighting)
