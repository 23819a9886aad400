#pragma once
#include <string>

// The folder of the test fixtures in the source tree. Only fixtures_dir.cpp
// is compiled with its path, so the other test units compile alike in every
// clone and a relocated clone finds them in the compiler cache.
const std::string& FixturesDir();
