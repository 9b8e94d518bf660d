// The save kept as one text: the whole table as a small JSON document, rewritten whole at each commit into a slot
// that replaces its text in one step (the browser's local storage), so a killed page keeps the last complete frame.
// A stored text that does not read as a save is kept aside under another name, never overwritten.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace gemshaft {

class TextPrefStore final : public PrefStore {
 public:
  using Table = std::map<std::string, PrefValue, std::less<>>;

  // Where the text lives. Write replaces the text whole or not at all.
  class Slot {
   public:
    virtual ~Slot() = default;
    virtual std::string Name() const = 0;           // for messages: where the save is
    virtual std::optional<std::string> Read() = 0;  // nullopt: nothing stored yet
    virtual bool Write(std::string_view text) = 0;  // false when the storage refused (full, switched off)
    // Stores `text` under a new name beside the slot, never replacing an earlier one; returns that name, or
    // nullopt when it could not be stored.
    virtual std::optional<std::string> KeepAside(std::string_view text) = 0;
  };

  // Opens the save in `slot`. A text that is not a readable save is kept aside, a fresh save starts, `notice` gets
  // one line naming where it was kept and `screenLine` a short one for the player; otherwise both are cleared.
  // Returns null, with the reason in both, when a damaged text cannot be kept aside: it is then left where it is,
  // and the game has to run without a save.
  static std::unique_ptr<TextPrefStore> Open(std::unique_ptr<Slot> slot, std::string& notice, std::string& screenLine);

  // The document: {"gemshaft-save": 1, "int": {...}, "float": {...}, "string": {...}}.
  static std::string Encode(const Table& values);
  // Reads a document written by Encode; false (and `values` untouched) when `text` is not one.
  static bool Decode(std::string_view text, Table& values);

 protected:
  bool Persist(const std::vector<Change>& changes) override;

 private:
  explicit TextPrefStore(std::unique_ptr<Slot> slot) : slot_(std::move(slot)) {}

  std::unique_ptr<Slot> slot_;
};

}  // namespace gemshaft
