# End-to-end tests of the workspace.
veltan_add_gtest(test_workspace_e2e
  SOURCES test_workspace_e2e.cpp
  LIBS veltan_workspace veltan_test_access veltan_test_portal)
