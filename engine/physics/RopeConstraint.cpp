#include "engine/physics/RopeConstraint.h"

#include <algorithm>

namespace engine::physics {

RopeConstraint::RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), pivotA_(pivotInA), pivotB_(pivotInB) {}

void RopeConstraint::setTuning(btScalar spring, btScalar damper, btScalar minDistance, btScalar maxDistance) {
  spring_ = std::max<btScalar>(0, spring);
  damper_ = std::max<btScalar>(0, damper);
  min_ = std::max<btScalar>(0, minDistance);
  max_ = std::max(min_, maxDistance);
}

void RopeConstraint::anchors(btVector3& worldA, btVector3& worldB, btVector3& armA, btVector3& armB) const {
  const btTransform& ta = m_rbA.getCenterOfMassTransform();
  const btTransform& tb = m_rbB.getCenterOfMassTransform();
  armA = ta.getBasis() * pivotA_;
  armB = tb.getBasis() * pivotB_;
  worldA = ta.getOrigin() + armA;
  worldB = tb.getOrigin() + armB;
}

btScalar RopeConstraint::distance() const {
  btVector3 a, b, ra, rb;
  anchors(a, b, ra, rb);
  return (b - a).length();
}

// The row is always there: the spring is judged on where the anchors will be
// at the end of the step, so it also catches an anchor about to overshoot.
void RopeConstraint::getInfo1(btConstraintInfo1* info) {
  side_ = 0;
  if (spring_ > 0 || damper_ > 0) side_ = min_ > 0 && distance() < (min_ + max_) / 2 ? -1 : 1;
  info->m_numConstraintRows = side_ != 0 ? 1 : 0;
  info->nub = 0;
}

void RopeConstraint::getInfo2(btConstraintInfo2* info) {
  btVector3 pa, pb, ra, rb;
  anchors(pa, pb, ra, rb);
  btVector3 delta = pb - pa;
  const btScalar d = delta.length();
  const btVector3 n = d > SIMD_EPSILON ? delta / d : btVector3(0, 1, 0);

  // J·v is the rate at which the anchors close in along the line.
  const btVector3 angA = ra.cross(n);
  const btVector3 angB = -rb.cross(n);
  for (int i = 0; i < 3; ++i) {
    info->m_J1linearAxis[i] = n[i];
    info->m_J1angularAxis[i] = angA[i];
    if (info->m_J2linearAxis) info->m_J2linearAxis[i] = -n[i];
    if (info->m_J2angularAxis) info->m_J2angularAxis[i] = angB[i];
  }

  // Effective inverse mass of the row.
  btScalar inv = m_rbA.getInvMass() + m_rbB.getInvMass();
  inv += angA.dot(m_rbA.getInvInertiaTensorWorld() * angA);
  inv += angB.dot(m_rbB.getInvInertiaTensorWorld() * angB);
  if (inv <= SIMD_EPSILON) return;

  // Implicit spring and damper, wanted: J·v' = k·x/(h·k + c) − A·λ·cfm with
  // cfm = 1/(A·h·(h·k + c)), where λ is the impulse of the step.
  const btScalar h = btScalar(1) / info->fps;
  const btScalar x = d - (side_ > 0 ? max_ : min_);
  const btScalar denom = h * spring_ + damper_;
  const btScalar target = spring_ * x / denom;
  const btScalar cfm = btScalar(1) / (inv * h * denom);
  if (cfm <= btScalar(0.5)) {
    // Stiff: Bullet's iterations converge with the softness in the row.
    info->m_constraintError[0] = target;
    info->cfm[0] = cfm;
    info->m_lowerLimit[0] = side_ > 0 ? 0 : -SIMD_INFINITY;
    info->m_upperLimit[0] = side_ > 0 ? SIMD_INFINITY : 0;
    return;
  }
  // Soft: the iterations would not converge with so much softness, so solve the
  // row on its own and hand the solver the impulse to apply.
  auto velocityAfterForces = [h](const btRigidBody& b, const btVector3& arm) {
    const btVector3 v = b.getLinearVelocity() + b.getTotalForce() * b.getInvMass() * h;
    const btVector3 w = b.getAngularVelocity() + b.getInvInertiaTensorWorld() * b.getTotalTorque() * h;
    return v + w.cross(arm);
  };
  const btScalar closing = (velocityAfterForces(m_rbA, ra) - velocityAfterForces(m_rbB, rb)).dot(n);
  btScalar impulse = (target - closing) / (inv * (1 + cfm));
  impulse = side_ > 0 ? std::max<btScalar>(impulse, 0) : std::min<btScalar>(impulse, 0);
  info->m_constraintError[0] = 0;
  info->cfm[0] = 0;
  info->m_lowerLimit[0] = impulse;
  info->m_upperLimit[0] = impulse;
}

}  // namespace engine::physics
