/*
 * Checks keyed_collection's lookups: positions run from 1 to count() and give nullptr outside that
 * range, key lookup ignores case, add refuses a key that differs from an existing one only in
 * case, and clear() frees keys for reuse.
 */
#include "platform/keyed_collection.h"

#include <gtest/gtest.h>

using namespace lumetrix;

TEST(KeyedCollection, PositionFromOneAndCaseInsensitiveKeys)
{
    keyed_collection<int> c;
    EXPECT_TRUE(c.add(10, QStringLiteral("Speed")));
    EXPECT_TRUE(c.add(20));
    EXPECT_TRUE(c.add(30, QStringLiteral("thermo")));
    EXPECT_FALSE(c.add(40, QStringLiteral("SPEED")));  // duplicate key: nothing added
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(*c.item(1), 10);
    EXPECT_EQ(*c.item(3), 30);
    EXPECT_EQ(c.item(0), nullptr);
    EXPECT_EQ(c.item(4), nullptr);
    ASSERT_NE(c.item(QStringLiteral("sPeEd")), nullptr);
    EXPECT_EQ(*c.item(QStringLiteral("sPeEd")), 10);
    EXPECT_EQ(c.item(QStringLiteral("missing")), nullptr);
    c.clear();
    EXPECT_EQ(c.count(), 0);
    EXPECT_TRUE(c.add(1, QStringLiteral("speed")));
}
