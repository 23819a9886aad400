#include "app/program_entry.h"
#include "platform/fault_report_viewer.h"
#include "platform/startup_probe.h"

int main(int argc, char** argv) {
  // A crash report's window is shown by a second run of this program.
  if (drelk::IsFaultReportViewerRun(argc, argv)) return drelk::RunFaultReportViewer(argc, argv);
  drelk::SetFaultReportViewer("/proc/self/exe");
  drelk::ProgramEntryOptions options;
  // The start-up benchmark measures the main window without the splash's
  // fixed waits.
  options.splash = drelk::RequestedStartupProbe() != drelk::StartupProbe::kMainWindow;
  return drelk::ProgramEntry(argc, argv, options);
}
