// What every pooled item can do: go back to the pool of its kind once it has been used up.
#pragma once

namespace gemshaft {

class PoolObject {
 public:
  virtual ~PoolObject() = default;
  virtual void SendBackToPool() = 0;
};

}  // namespace gemshaft
