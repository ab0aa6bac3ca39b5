#pragma once
// The services tests use the same temporary directory helper as the store tests.
#include "tests/engine/store/TempDir.h"

namespace services_test {
using testing_support::TempDir;
}  // namespace services_test
