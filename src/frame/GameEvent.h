// A game-state event: an ordered list of listeners that run when it is raised. Adding or removing swaps in a new
// list (copy on write, compare-and-swap on the list), so a raise in progress keeps walking the list it started
// with and never sees one half-changed.
#pragma once

#include <memory>
#include <vector>

#include "frame/AtomicShared.h"
#include "frame/GameStatus.h"

namespace gemshaft {

class GameEvent {
 public:
  GameEvent();

  void AddListener(const GameStatus& listener);
  // Removes the first listener equal to `listener`; nothing if there is none.
  void RemoveListener(const GameStatus& listener);
  // Runs the listeners in the order they were added; nothing without listeners. Listeners of destroyed
  // components are skipped and dropped from the list.
  void Invoke();
  size_t listenerCount() const { return listeners_.load()->size(); }

 private:
  using List = std::vector<GameStatus>;
  template <class Change>
  void Swap(Change&& change);

  AtomicShared<const List> listeners_;
};

}  // namespace gemshaft
