#pragma once
// The small database of the command tests (cli/cli_fixture.h) with regions
// and a CITES listing (Dicorynia, appendix II), and one more species whose
// names hold markup, served by the real tool
// (tarvelomindax-db serve --port 0) in a child process; the tests fetch its
// pages over loopback. The child ends with SIGINT, as Ctrl-C ends it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/cli_fixture.h"

inline const char* const kMarkupSpecies =
    "\n"
    "nummer: 5\n"
    "handelsnaam: Eik <script>alert(1)</script>\n"
    "groeigebieden: Frankrijk\n"
    "Duurzaamheidsklasse: 2\n";

inline std::string ToolPath() { return std::string(TARVELO_BINARY_DIR) + "/tarvelomindax-db"; }

class ServedHandbook : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace("web_test");
    InitEngine();
    Reset_Errors();
    db_ = temp_->Path() / "db";
    src_ = temp_->Path() / "src";
    std::filesystem::create_directories(src_);
    std::filesystem::create_directories(db_);
    WriteFixtureSources(src_, "3;<b>Chêne</b>\n4;Okan\n", "5;naam;<b>Chêne</b>;Frankrijk\n1;naam;Okan;\n",
                        kMarkupSpecies);
    WriteFileText(src_ / "regios.csv", "land;regio\nKameroen;Afrika\nGabon;Afrika\nFrankrijk;Europa\nBrazilië;Zuid-Amerika\n");
    WriteFileText(src_ / "cites.csv",
                    "taxon;bijlage;populaties;regios;annotatie;sinds;bron\nDicorynia;II;;;#17: stammen;2020;test\n");
    Import(src_);
    Start();
  }
  void TearDown() override {
    EXPECT_EQ(Stop(), 0) << "serve did not end cleanly on SIGINT";
    temp_.reset();
  }

  // The database rebuilt from the source directory, as the tool's import does it.
  void Import(const std::filesystem::path& src) {
    ASSERT_TRUE(ImportFixture(db_, src));
  }

  void Start() {
    const std::string tool = ToolPath();
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(tool.c_str(), "tarvelomindax-db", "serve", db_.c_str(), "--port", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    const size_t colon = line.rfind(':');
    ASSERT_NE(colon, std::string::npos) << "no address announced: " << line;
    port_ = std::stoi(line.substr(colon + 1));
    ASSERT_GT(port_, 0) << line;
  }

  // The exit code of the server after SIGINT.
  int Stop() {
    if (child_ <= 0) return -1;
    ::kill(child_, SIGINT);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  httplib::Result Get(const std::string& target) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30);
    return client.Get(target.c_str());
  }

  std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }

  std::optional<TempDir> temp_;
  std::filesystem::path db_, src_;
  pid_t child_ = 0;
  int port_ = 0;
};
