#pragma once
// What the truck missions need of a forklift's fork, whatever machine carries
// it: whether a load is on the forks, and the hand-over once that load is
// delivered (the fork is free for the next one). The machinery's forklift
// implements it; the vehicle component finds it on the vehicle.
class ForkLoad {
 public:
  virtual ~ForkLoad() = default;
  virtual bool carriesLoad() const = 0;
  virtual void loadDelivered() = 0;
};
