/*
 * Listener changes, including the clean-up after a raise, go through Swap, while Invoke walks the
 * list it loaded at its start. No lock is held as listeners run, so one may add or remove others;
 * that counts from the next raise.
 */
#include "frame/GameEvent.h"

#include <algorithm>

namespace gemshaft {

GameEvent::GameEvent() : listeners_(std::make_shared<const List>()) {}

template <class Change>
void GameEvent::Swap(Change&& change) {
  std::shared_ptr<const List> seen = listeners_.load();
  std::shared_ptr<const List> next;
  do {
    auto copy = std::make_shared<List>(*seen);
    // May run several times: a lost race refreshes `seen` and starts from a new copy, so `change`
    // must touch only the list it is given.
    change(*copy);
    next = std::move(copy);
  } while (!listeners_.compare_exchange(seen, next));
}

void GameEvent::AddListener(const GameStatus& listener) {
  Swap([&](List& list) { list.push_back(listener); });
}

void GameEvent::RemoveListener(const GameStatus& listener) {
  Swap([&](List& list) {
    if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) list.erase(it);
  });
}

void GameEvent::Invoke() {
  std::shared_ptr<const List> list = listeners_.load();
  bool stale = false;
  for (const GameStatus& listener : *list) stale |= !listener();
  if (stale) {
    Swap([](List& l) {
      // Asks alive() again on the current list, which listeners may have changed during the walk.
      l.erase(std::remove_if(l.begin(), l.end(), [](const GameStatus& g) { return !g.alive(); }), l.end());
    });
  }
}

}  // namespace gemshaft
