/*
 * Compares two vectors with a tolerance and, on a mismatch, puts both into the failure text.
 */
#pragma once
// Approximate comparison of vectors for the animation and rendering tests.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

inline ::testing::AssertionResult vecNear(const glm::vec3& actual, const glm::vec3& expected,
                                          float tolerance = 1e-4f) {
  // Each axis is checked separately, bound included; a NaN compares false and so fails.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
