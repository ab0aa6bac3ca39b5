#pragma once
// One row along the line between two anchors: slack while their distance is
// between a minimum and a maximum, a spring and damper beyond. The spring is
// solved implicitly (as constraint softness), so stiff ropes stay stable at
// the fixed step. Private to engine/physics.
#include <btBulletDynamicsCommon.h>

namespace engine::physics {

class RopeConstraint : public btTypedConstraint {
 public:
  RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB);

  void setTuning(btScalar spring, btScalar damper, btScalar minDistance, btScalar maxDistance);
  btScalar distance() const;
  const btVector3& pivotInA() const { return pivotA_; }
  const btVector3& pivotInB() const { return pivotB_; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  void anchors(btVector3& worldA, btVector3& worldB, btVector3& armA, btVector3& armB) const;
  btVector3 pivotA_, pivotB_;
  btScalar spring_ = 0, damper_ = 0, min_ = 0, max_ = 0;
  int side_ = 0;  // +1 holds the maximum, -1 the minimum
};

}  // namespace engine::physics
