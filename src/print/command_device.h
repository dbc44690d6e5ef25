#pragma once
// A print command: one process per job, its standard input the job.
#include <memory>
#include <string>
#include <vector>

#include "print/device.h"

// argv is run as it is; `spooler` says that it is the print spooler of the
// system (for the words of its faults).
std::unique_ptr<PrintDevice> MakeCommandDevice(std::vector<std::string> argv, bool spooler);
