#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "alloc_counter/AllocationCounter.h"

namespace gemshaft {
namespace {

// A durable store stand-in that records every batch and can be told to fail.
class BatchRecordingStore final : public PrefStore {
 public:
  bool fail = false;
  std::vector<std::vector<Change>> batches;

 protected:
  bool Persist(const std::vector<Change>& changes) override {
    batches.push_back(changes);
    return !fail;
  }
};

// The pending change of `key` in a batch, or null.
const PrefStore::Change* Find(const std::vector<PrefStore::Change>& batch, const std::string& key) {
  auto it = std::find_if(batch.begin(), batch.end(), [&](const auto& c) { return c.key == key; });
  return it == batch.end() ? nullptr : &*it;
}

TEST(PrefStore, EachTypeReadsBackOnlyAsItselfAndOtherwiseAsTheFallback) {
  MemoryPrefStore store;
  store.SetInt("Money", -42);
  store.SetFloat("Oxygen", 0.25f);
  store.SetString("Name", "Ruby");

  EXPECT_EQ(store.GetInt("Money"), -42);
  EXPECT_EQ(store.GetFloat("Oxygen"), 0.25f);
  EXPECT_EQ(store.GetString("Name"), "Ruby");

  // A value of the wrong type reads as absent: the fallback, or the zero value without one.
  for (const char* key : {"Money", "Oxygen", "Name", "Missing"}) {
    SCOPED_TRACE(key);
    if (std::string_view(key) != "Money") {
      EXPECT_EQ(store.GetInt(key), 0);
      EXPECT_EQ(store.GetInt(key, 7), 7);
    }
    if (std::string_view(key) != "Oxygen") {
      EXPECT_EQ(store.GetFloat(key), 0.0f);
      EXPECT_EQ(store.GetFloat(key, 1.5f), 1.5f);
    }
    if (std::string_view(key) != "Name") {
      EXPECT_EQ(store.GetString(key), "");
      EXPECT_EQ(store.GetString(key, "none"), "none");
    }
    EXPECT_EQ(store.HasKey(key), std::string_view(key) != "Missing");
  }
}

TEST(PrefStore, WritingAnotherTypeReplacesTheValueAndDeletesRemoveKeys) {
  MemoryPrefStore store;
  store.SetInt("Level", 3);
  store.SetString("Level", "three");
  EXPECT_EQ(store.GetInt("Level", -1), -1);
  EXPECT_EQ(store.GetString("Level"), "three");

  store.SetInt("Depth", 5);
  store.DeleteKey("Level");
  store.DeleteKey("NeverWritten");
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_TRUE(store.HasKey("Depth"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Depth"));
  EXPECT_TRUE(store.Values().empty());
}

TEST(PrefStore, OneFrameOfChangesIsOneBatchWithTheLastChangeOfEachKey) {
  BatchRecordingStore store;
  for (int i = 1; i <= 100; ++i) store.SetInt("Money", i);
  store.SetFloat("Speed", 1.0f);
  store.DeleteKey("Speed");  // written then deleted: the deletion wins
  store.SetString("Gem", "old");
  store.SetString("Gem", "new");
  store.DeleteKey("Gem");
  store.SetInt("Gem", 9);  // deleted then written again: the write wins

  ASSERT_TRUE(store.Commit());
  ASSERT_EQ(store.batches.size(), 1u);
  const auto& batch = store.batches[0];
  ASSERT_EQ(batch.size(), 3u);
  ASSERT_NE(Find(batch, "Money"), nullptr);
  EXPECT_FALSE(Find(batch, "Money")->deleted);
  EXPECT_EQ(Find(batch, "Money")->value, PrefValue(100));
  ASSERT_NE(Find(batch, "Speed"), nullptr);
  EXPECT_TRUE(Find(batch, "Speed")->deleted);
  ASSERT_NE(Find(batch, "Gem"), nullptr);
  EXPECT_FALSE(Find(batch, "Gem")->deleted);
  EXPECT_EQ(Find(batch, "Gem")->value, PrefValue(9));

  // A frame without changes writes nothing.
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.batches.size(), 1u);
}

TEST(PrefStore, DeleteAllDeletesEveryKeyThatMayBeStoredDurably) {
  BatchRecordingStore store;
  store.SetInt("A", 1);
  store.SetInt("B", 2);
  ASSERT_TRUE(store.Commit());

  store.DeleteKey("A");  // already deleted in this frame: the deletion must still reach the backend
  store.SetInt("B", 3);
  store.SetInt("C", 4);
  store.DeleteAll();
  ASSERT_TRUE(store.Commit());

  const auto& batch = store.batches.back();
  EXPECT_EQ(batch.size(), 3u);
  for (const char* key : {"A", "B", "C"}) {
    SCOPED_TRACE(key);
    ASSERT_NE(Find(batch, key), nullptr);
    EXPECT_TRUE(Find(batch, key)->deleted);
  }
}

TEST(PrefStore, AFailedCommitKeepsTheChangesForTheNextFrame) {
  BatchRecordingStore store;
  store.SetInt("Money", 10);
  store.SetInt("Depth", 2);
  store.fail = true;
  EXPECT_FALSE(store.Commit());
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(store.GetInt("Money"), 10);  // the game keeps playing on the in-memory table

  store.SetInt("Money", 20);
  store.fail = false;
  ASSERT_TRUE(store.Commit());
  EXPECT_FALSE(store.HasPendingChanges());

  const auto& batch = store.batches.back();
  ASSERT_EQ(batch.size(), 2u);
  ASSERT_NE(Find(batch, "Money"), nullptr);
  ASSERT_NE(Find(batch, "Depth"), nullptr);
  EXPECT_EQ(Find(batch, "Money")->value, PrefValue(20));
  EXPECT_EQ(Find(batch, "Depth")->value, PrefValue(2));
}

// The game stores some keys every so often while it runs (the moment it was last seen running): rewriting keys that
// exist, also with texts of other lengths, must not touch the heap in steady frames.
TEST(PrefStore, RewritingKeysThatExistAllocatesNothingFromTheSecondFrame) {
  MemoryPrefStore store;
  const std::string moment = "5251022078427387904";
  for (int frame = 0; frame < 2; ++frame) {
    store.SetString("Moment", moment);
    store.SetInt("Money", frame);
    store.SetFloat("Speed", 1.5f);
    store.DeleteKey("Gone");
    ASSERT_TRUE(store.Commit());
  }
  alloc::CountAllocations counter;
  for (int frame = 0; frame < 100; ++frame) {
    store.SetString("Moment", frame % 2 == 0 ? std::string_view(moment) : std::string_view("52510"));
    store.SetInt("Money", frame);
    if (frame % 3 == 0) store.SetFloat("Speed", static_cast<float>(frame));
    ASSERT_TRUE(store.Commit());
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(store.GetString("Moment"), "52510");
}

}  // namespace
}  // namespace gemshaft
