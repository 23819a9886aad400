#include "app/program_entry.h"
#include "platform/fault_report_viewer.h"

int main(int argc, char** argv) {
  // A crash report's window is shown by a second run of this program.
  if (drelk::IsFaultReportViewerRun(argc, argv)) return drelk::RunFaultReportViewer(argc, argv);
  drelk::SetFaultReportViewer("/proc/self/exe");
  drelk::ProgramEntryOptions options;
  options.splash = true;
  return drelk::ProgramEntry(argc, argv, options);
}
