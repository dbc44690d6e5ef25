/*
 * Gives each test an empty-handed start: a directory of its own, the printer setting pointed at a
 * file in it, and the global output state, printer number and codes put back to their defaults.
 * SetUp needs the directory first, because PrinterFile builds its path from it. TearDown closes
 * output and tables before it removes the directory, so that no file in it is still in use then.
 */
#pragma once
// Printing on the headless console into a printer file of the test's own
// directory (TARVELOMINDAX_PRINTER), with the wood tables open there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "db/tables.h"
#include "engine/datafile.h"
#include "print/codes.h"
#include "print/device.h"
#include "print/output.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

class PrintTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    dir_.emplace("print_test", true);
    InitEngine();
    Error_Exit = [] {};
    UsePrinter(PrinterFile().string());
    ResetOutput();
    PrinterNumber = 0;
    PrinterCodes = DefaultPrinterCodes();
  }
  void TearDown() override {
    CloseOutput();
    CloseAllTables();
    unsetenv(PrinterSetting);
    dir_.reset();
    ToolkitTest::TearDown();
  }

  static void UsePrinter(const std::string& setting) { setenv(PrinterSetting, setting.c_str(), 1); }
  std::filesystem::path PrinterFile() const { return dir_->Path() / "printer.out"; }
  std::filesystem::path File(const std::string& name) const { return dir_->Path() / name; }
  std::string Printed() const { return FileText(PrinterFile()); }

  std::optional<TempDir> dir_;
};
