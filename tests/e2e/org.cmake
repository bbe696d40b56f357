# End-to-end tests of the organisation structure.
veltan_add_gtest(test_org_e2e
  SOURCES test_org_e2e.cpp
  LIBS veltan_org veltan_test_access veltan_test_portal)
