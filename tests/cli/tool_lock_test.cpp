// The tool beside a running program: import and rebuild refuse and leave the
// database as it was; check, dump, export, prn and sheet read it as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/dispatch.h"
#include "db/db_fixture.h"
#include "platform/dblock.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::vector<uint8_t>> contents(const fs::path& dir) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != Lock_File_Name) files[e.path().filename().string()] = ReadBytes(e.path().string());
  return files;
}

class ToolLock : public DbTest {};

TEST_F(ToolLock, WritingCommandsWaitForTheRunningProgram) {
  const std::string data = std::string(TARVELO_SOURCE_DIR) + "/data";
  const fs::path db = fs::path(dir_) / "db";
  const fs::path dest = fs::path(dir_) / "export";
  fs::create_directories(db);
  std::ostringstream out, err;
  ASSERT_EQ(RunTool({"import", db.string(), data}, out, err), 0) << err.str();
  const auto before = contents(db);

  {
    const DatabaseLock program(db.string());  // stands for a program running in db
    ASSERT_EQ(program.Status(), DatabaseLock::Held);
    // A lock file of an earlier build, deleted or replaced, lets no one in.
    { std::ofstream(db / Lock_File_Name) << "x"; }
    fs::remove(db / Lock_File_Name);
    for (const char* command : {"import", "rebuild"}) {
      std::ostringstream cout, cerr;
      std::vector<std::string> args = {command, db.string()};
      if (std::string(command) == "import") args.push_back(data);
      EXPECT_EQ(RunTool(args, cout, cerr), 1) << command;
      EXPECT_NE(cerr.str().find("in gebruik"), std::string::npos) << command << ": " << cerr.str();
      EXPECT_EQ(contents(db), before) << command << " changed the database";
    }
    std::ostringstream cout, cerr;
    EXPECT_EQ(RunTool({"check", db.string()}, cout, cerr), 0) << cout.str() << cerr.str();
    EXPECT_EQ(RunTool({"dump", (db / "houtnaam.dta").string()}, cout, cerr), 0) << cerr.str();
    EXPECT_EQ(RunTool({"export", db.string(), dest.string()}, cout, cerr), 0) << cerr.str();
    // The printer bytes for the PDF, as the reading commands, need no lock.
    EXPECT_EQ(RunTool({"prn", db.string(), "32", (fs::path(dir_) / "s.prn").string()}, cout, cerr), 0) << cerr.str();
    EXPECT_EQ(RunTool({"sheet", db.string(), "32"}, cout, cerr), 0) << cerr.str();
    EXPECT_EQ(contents(db), before) << "a reading command changed the database";
  }
  EXPECT_EQ(RunTool({"rebuild", db.string()}, out, err), 0) << err.str();
}

}  // namespace
