#pragma once

#include "TestPortal.h"

#include <gtest/gtest.h>

// A test suite that shares one real veltan-portal among its tests: starting it per test would
// cost a password hash and a database each time.
class PortalSuite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        portal = new TestPortal;
        ASSERT_TRUE(portal->start()) << portal->errorString().toStdString();
    }
    static void TearDownTestSuite() {
        delete portal;
        portal = nullptr;
    }

    static inline TestPortal* portal = nullptr;
};
