/*
 * Checks that ContainsKey inserts nothing even when the first key is unknown, while indexing by
 * the first key adds an empty inner dictionary at once, so that size counts first keys and not
 * stored values.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/MultiKeyDictionary.h"

namespace gemshaft {
namespace {

TEST(MultiKeyDictionaryTest, IndexingCreatesTheInnerDictionaryAndContainsKeyCreatesNothing) {
  MultiKeyDictionary<std::string, int, float> prices;
  EXPECT_FALSE(prices.ContainsKey("Ring", 1));
  EXPECT_EQ(prices.size(), 0u);

  prices["Ring"][1] = 80.0f;
  EXPECT_TRUE(prices.ContainsKey("Ring", 1));
  EXPECT_FALSE(prices.ContainsKey("Ring", 2));
  EXPECT_FALSE(prices.ContainsKey("Necklace", 1));
  EXPECT_EQ(prices.size(), 1u);

  EXPECT_TRUE(prices["Necklace"].empty());  // indexing alone makes an empty inner dictionary
  EXPECT_EQ(prices.size(), 2u);
  EXPECT_FALSE(prices.ContainsKey("Necklace", 1));
  EXPECT_EQ(prices["Ring"][1], 80.0f);
}

}  // namespace
}  // namespace gemshaft
