#include "app/program_entry.h"

int main(int argc, char** argv) {
  drelk::ProgramEntryOptions options;
  options.splash = true;
  return drelk::ProgramEntry(argc, argv, options);
}
