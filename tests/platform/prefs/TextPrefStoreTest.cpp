/*
 * Checks that preferences survive as one text in a named slot, using an in-memory map in place of
 * real storage. Each test opens a store over that map, changes values, commits, then opens again
 * or decodes the stored text to see what really reached storage. Because the map outlives the
 * stores, a second open on it stands for the next start of the game. The remaining tests seed the
 * slot with damaged or ill-typed text, or make the map refuse writes, and look at what Open
 * returns, reports and leaves stored.
 */
#include "platform/prefs/TextPrefStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace gemshaft {
namespace {

// Storage as a page has it: named texts, each replaced whole; it can be told to refuse writes.
struct Storage {
  std::map<std::string, std::string> items;
  bool refuse = false;
};

// Holds a reference to the Storage, so the Storage must outlive each store opened on it. That
// sharing is what lets a test inspect or switch the storage while a store is in use.
class StorageSlot final : public TextPrefStore::Slot {
 public:
  StorageSlot(Storage& storage, std::string key) : storage_(storage), key_(std::move(key)) {}
  std::string Name() const override { return key_; }
  std::optional<std::string> Read() override {
    auto it = storage_.items.find(key_);
    return it == storage_.items.end() ? std::nullopt : std::optional(it->second);
  }
  bool Write(std::string_view text) override {
    // Refusing before the map is touched leaves the earlier text whole, so a failed write never
    // shows as a partial one.
    if (storage_.refuse) return false;
    storage_.items[key_] = std::string(text);
    return true;
  }
  std::optional<std::string> KeepAside(std::string_view text) override {
    if (storage_.refuse) return std::nullopt;
    // The number is the count of entries before the copy is added: with only "save" present the
    // copy becomes "save.damaged-1".
    std::string name = key_ + ".damaged-" + std::to_string(storage_.items.size());
    storage_.items[name] = std::string(text);
    return name;
  }

 private:
  Storage& storage_;
  std::string key_;
};

// Open reports through two string references, so the local strings stand in for whichever one a
// test does not ask for.
std::unique_ptr<TextPrefStore> Open(Storage& storage, std::string* notice = nullptr, std::string* screen = nullptr) {
  std::string scratch, screenScratch;
  return TextPrefStore::Open(std::make_unique<StorageSlot>(storage, "save"), notice ? *notice : scratch,
                             screen ? *screen : screenScratch);
}

TEST(TextPrefStore, EveryValueComesBackAfterAReopen) {
  Storage storage;
  {
    // Starts with text of its own so that the check after Open fails if the caller's old text is
    // left in place.
    std::string notice = "stale";
    auto store = Open(storage, &notice);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(storage.items.empty()) << "nothing is written before the game changes something";
    store->SetInt("Money", std::numeric_limits<int32_t>::min());
    store->SetInt("Depth", std::numeric_limits<int32_t>::max());
    store->SetFloat("Oxygen", 0.1f);
    store->SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("Far", -std::numeric_limits<float>::infinity());
    // The smallest positive float is lost if the text form rounds to too few digits or flushes it
    // to zero.
    store->SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    // Quotes, a line break, a backslash, a two-byte UTF-8 letter and a piece that looks like the
    // save's own layout must all be escaped and come back as plain text.
    store->SetString("Name \"quoted\"\n", "Rubin \xc3\xa9 \\ {\"int\":{}}");
    store->SetString("Empty", "");
    ASSERT_TRUE(store->Commit());
  }
  auto store = Open(storage);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Values().size(), 8u);
  EXPECT_EQ(store->GetInt("Money"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("Depth"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetFloat("Oxygen"), 0.1f);
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(store->GetFloat("Broken")));
  EXPECT_EQ(store->GetFloat("Far"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetString("Name \"quoted\"\n"), "Rubin \xc3\xa9 \\ {\"int\":{}}");
  EXPECT_TRUE(store->HasKey("Empty"));
}

TEST(TextPrefStore, EachCommitStoresTheWholeTableAsItIsThen) {
  Storage storage;
  auto store = Open(storage);
  store->SetInt("Money", 5);
  store->SetInt("Gems", 2);
  ASSERT_TRUE(store->Commit());
  // Gems is already in the stored text, so a commit that merged into it instead of replacing it
  // would bring the key back.
  store->DeleteKey("Gems");
  store->SetInt("Money", 6);
  ASSERT_TRUE(store->Commit());
  TextPrefStore::Table read;
  ASSERT_TRUE(TextPrefStore::Decode(storage.items.at("save"), read));
  EXPECT_EQ(read, (TextPrefStore::Table{{"Money", int32_t{6}}}));
}

TEST(TextPrefStore, ARefusedWriteKeepsTheChangesForTheNextCommit) {
  Storage storage;
  auto store = Open(storage);
  store->SetInt("Money", 5);
  // Refusal starts only after the store is open and changed, so Commit is the step that fails.
  storage.refuse = true;
  EXPECT_FALSE(store->Commit());
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_TRUE(storage.items.empty());
  storage.refuse = false;
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(Open(storage)->GetInt("Money"), 5);
}

TEST(TextPrefStore, ATextThatIsNotASaveIsKeptAsItWasAndAFreshGameBegins) {
  const char* damaged[] = {
      "",
      "not a save",
      "[1, 2, 3]",
      R"({"gemshaft-save": 1, "int": {"Money": 5}, "float": {}, "string": {)",    // cut off mid-write
      R"({"int": {"Money": 5}, "float": {}, "string": {}})",                      // not marked as ours
      R"({"gemshaft-save": 2, "int": {"Money": 5}, "float": {}, "string": {}})",  // a layout this game cannot read
      R"({"gemshaft-save": 1, "int": [5], "float": {}, "string": {}})",
      R"({"gemshaft-save": 1, "int": {}, "float": {}})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Storage storage;
    storage.items["save"] = text;
    std::string notice, screen;
    auto store = Open(storage, &notice, &screen);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(screen, "") << "the player is told";
    EXPECT_TRUE(store->Values().empty());
    ASSERT_EQ(storage.items.size(), 2u);
    // The map is sorted and "save" is a prefix of the kept name, so the copy is the last entry.
    const auto& [keptName, keptText] = *storage.items.rbegin();
    EXPECT_EQ(keptText, text) << "the damaged text is kept byte for byte";
    EXPECT_NE(notice.find(keptName), std::string::npos) << notice;
    // The fresh save has taken the slot: the next start neither finds damage nor keeps a second copy.
    std::string again;
    EXPECT_NE(Open(storage, &again), nullptr);
    EXPECT_EQ(again, "");
    // Had the damaged text stayed in the slot, this second open would have added "save.damaged-2"
    // as a third entry.
    EXPECT_EQ(storage.items.size(), 2u);
  }
}

TEST(TextPrefStore, AValueThatDoesNotFitItsTypeReadsAsAbsentAndCostsNothingElse) {
  Storage storage;
  // Seven of the eleven entries do not fit: 1.5 is no integer, 4294967296 and -2147483649 lie
  // outside 32 bits, 1e300 exceeds a float, and three have the wrong JSON type. The whole number 3
  // is still a valid float.
  storage.items["save"] = R"({"gemshaft-save": 1,
      "int": {"Half": 1.5, "Huge": 4294967296, "Low": -2147483649, "Text": "5", "Money": 7},
      "float": {"Word": "fast", "Big": 1e300, "Speed": 2.5, "Whole": 3},
      "string": {"Number": 4, "Name": "Opal"}})";
  std::string notice;
  auto store = Open(storage, &notice);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(
      store->Values(),
      (TextPrefStore::Table{{"Money", int32_t{7}}, {"Speed", 2.5f}, {"Whole", 3.0f}, {"Name", std::string("Opal")}}));
}

TEST(TextPrefStore, ADamagedTextThatCannotBeKeptAsideIsLeftAloneAndNoSaveIsUsed) {
  Storage storage;
  storage.items["save"] = "damaged";
  // Set before Open, so the copy cannot be made. Starting fresh would then overwrite the only copy
  // of the text, hence the null store.
  storage.refuse = true;
  std::string notice;
  EXPECT_EQ(Open(storage, &notice), nullptr);
  EXPECT_NE(notice, "");
  EXPECT_EQ(storage.items, (std::map<std::string, std::string>{{"save", "damaged"}}));
}

}  // namespace
}  // namespace gemshaft
