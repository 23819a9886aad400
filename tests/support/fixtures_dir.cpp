/*
 * Turns the compile-time fixtures path into one string, built at first use.
 */
#include "tests/support/fixtures_dir.h"

const std::string& FixturesDir() {
  static const std::string dir = DRELK_FIXTURES_DIR;
  return dir;
}
