// The reading commands as processes: they read the database where it is and
// leave no file or folder anywhere; the private copy they fall back to when
// a table is being changed goes away on every way out, signals included;
// files that are no regular files are refused at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "cli/cli_fixture.h"
#include "engine/indexfile.h"

namespace {

namespace fs = std::filesystem;

const fs::path Tool = fs::path(TARVELO_BINARY_DIR) / "tarvelomindax-db";

// Every entry under dir with its kind, size and time of change.
std::map<std::string, std::string> listing(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    struct stat st;
    ::lstat(e.path().c_str(), &st);
    entries[fs::relative(e.path(), dir).string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) +
                                                      " " + std::to_string(st.st_mtim.tv_sec) + "." +
                                                      std::to_string(st.st_mtim.tv_nsec);
  }
  return entries;
}

bool empty(const fs::path& dir) { return fs::is_empty(dir); }

struct Outcome {
  int status = 0;  // as waitpid gives it
  std::string out, err;
  int Code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

class Process {
 public:
  // Starts the tool in cwd with TMPDIR set; stdout is the file out, or the
  // descriptor outFd when it is not negative. Every run ends after 20 s.
  Process(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& tmp, const fs::path& out,
          const fs::path& err, int out_fd = -1) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const int o = out_fd >= 0 ? out_fd : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    ::dup2(e, 2);
    ::signal(SIGPIPE, SIG_DFL);
    ::alarm(20);
    std::vector<char*> argv{const_cast<char*>(Tool.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(Tool.c_str(), argv.data());
    ::_exit(127);
  }
  pid_t Pid() const { return pid_; }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return status;
  }

 private:
  pid_t pid_;
};

class InPlace : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    tmp_ = Root() / "tmp";
    work_ = Root() / "work";
    outside_ = Root() / "outside";
    for (const fs::path& d : {tmp_, work_, outside_}) fs::create_directories(d);
  }
  Outcome Run(const std::vector<std::string>& args) {
    Process p(args, work_, tmp_, outside_ / "out", outside_ / "err");
    Outcome o;
    o.status = p.Wait();
    o.out = FileText(outside_ / "out");
    o.err = FileText(outside_ / "err");
    return o;
  }
  // What the program leaves when it stops while changing a table.
  void PlaceOpenMark() { WriteFileText(fs::path(db_) / "houtnaam.opn", ""); }
  fs::path Root() const { return fs::path(db_).parent_path(); }

  fs::path tmp_, work_, outside_;
};

std::vector<std::vector<std::string>> reading_commands(const std::string& db, const fs::path& outside) {
  return {{"query", db, "--eigenschap", "Duurzaamheidsklasse=2", "--familie", "Ochnaceae"},
          {"query", db, "--groeigebied", "Gabon", "--near", "1", "--json"},
          {"like", db, "Azobé", "--top", "2"},
          {"compare", db, "1", "Okan", "--csv"},
          {"sheet", db, "1"},
          {"sheet", db, "2", "--pdf", (outside / "okan.pdf").string()},
          {"prn", db, "4", (outside / "angelique.prn").string()}};
}

TEST_F(InPlace, AReadingCommandCreatesNoFileOrFolderAnywhere) {
  const auto before = listing(db_);
  for (const auto& args : reading_commands(db_, outside_)) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.Code(), 0) << args[0] << ": " << o.err;
    EXPECT_FALSE(o.out.empty() && args.size() < 4) << args[0];
    EXPECT_EQ(listing(db_), before) << args[0] << " changed the database directory";
    EXPECT_TRUE(empty(tmp_)) << args[0] << " left something in TMPDIR";
    EXPECT_TRUE(empty(work_)) << args[0] << " left something in its working directory";
  }
  EXPECT_TRUE(fs::exists(outside_ / "okan.pdf"));
  EXPECT_NE(FileText(outside_ / "angelique.prn").find("Ang"), std::string::npos);
}

// The open mark says a table is being changed: the commands answer from a
// copy, the same answers, and the copy is gone afterwards.
TEST_F(InPlace, AnOpenMarkMakesThemAnswerFromACopyThatIsRemoved) {
  std::vector<std::string> answers;
  for (const auto& args : reading_commands(db_, outside_)) answers.push_back(Run(args).out);
  PlaceOpenMark();
  const auto before = listing(db_);
  size_t i = 0;
  for (const auto& args : reading_commands(db_, outside_)) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.Code(), 0) << args[0] << ": " << o.err;
    EXPECT_EQ(o.out, answers[i++]) << args[0];
    EXPECT_EQ(listing(db_), before) << args[0] << " changed the database directory";
    EXPECT_TRUE(empty(tmp_)) << args[0] << " left its copy in TMPDIR";
  }
}

// An index is inspected when a command first uses it; one found unsound then
// sends the command, its answer so far dropped, to a copy with sound indexes.
TEST_F(InPlace, AnUnsoundIndexMetOnTheWaySendsTheCommandToACopy) {
  const std::vector<std::string> compare = {"compare", db_, "1", "2"}, sheet = {"sheet", db_, "4"};
  const std::string compared = Run(compare).out, printed = Run(sheet).out;
  const fs::path index = fs::path(db_) / "houtnr.idx";  // the number index both of them search
  fs::resize_file(index, PageSize(5));  // the header only: its root page is gone
  const auto before = listing(db_);
  for (const auto& [args, answer] : {std::pair{compare, compared}, std::pair{sheet, printed}}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.Code(), 0) << args[0] << ": " << o.err;
    EXPECT_EQ(o.out, answer) << args[0];
    EXPECT_EQ(listing(db_), before) << args[0] << " changed the database directory";
    EXPECT_TRUE(empty(tmp_)) << args[0] << " left its copy in TMPDIR";
  }
}

// Blocked on a FIFO as its stream, prn holds its copy until the signal comes.
TEST_F(InPlace, SignalsLeaveTmpdirEmpty) {
  PlaceOpenMark();
  const fs::path fifo = outside_ / "stream";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    Process p({"prn", db_, "1", fifo.string()}, work_, tmp_, outside_ / "out", outside_ / "err");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (empty(tmp_) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(empty(tmp_)) << "the copy was never made";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the copy complete, the stream being opened
    ::kill(p.Pid(), sig);
    const int status = p.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << strsignal(sig) << ": status " << status;
    EXPECT_TRUE(empty(tmp_)) << strsignal(sig) << " left the copy";
  }
}

TEST_F(InPlace, AReaderThatStopsEarlyLeavesTmpdirEmpty) {
  for (const bool copy : {false, true}) {
    if (copy) PlaceOpenMark();
    for (const auto& args : std::vector<std::vector<std::string>>{{"prn", db_, "1", "-"}, {"query", db_}}) {
      int pipe[2];
      ASSERT_EQ(::pipe(pipe), 0);
      ::close(pipe[0]);  // the reader is gone before the first byte
      Process p(args, work_, tmp_, "", outside_ / "err", pipe[1]);
      ::close(pipe[1]);
      const int status = p.Wait();
      // The printer stream takes a broken pipe as a failed write (exit 1).
      if (args[0] == "prn")
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args[0] << ": status " << status;
      else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << args[0] << ": status " << status;
      EXPECT_TRUE(empty(tmp_)) << args[0] << (copy ? " (copy)" : "") << " left something in TMPDIR";
    }
  }
}

TEST_F(InPlace, AStaleCopyOfAKilledRunIsRemovedByTheNextOne) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const fs::path stale = tmp_ / ("tarvelomindax-lezen." + std::to_string(gone) + ".AbCdEf");
  const fs::path alive = tmp_ / ("tarvelomindax-lezen." + std::to_string(::getpid()) + ".AbCdEf");
  for (const fs::path& d : {stale, alive}) WriteFiles(d, {{"houtnaam.dta", "old copy"}});
  PlaceOpenMark();
  EXPECT_EQ(Run({"compare", db_, "1", "2"}).Code(), 0);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(alive)) << "the copy of a run still going was removed";
}

TEST_F(InPlace, TmpdirWithoutRoomGivesADutchMessageAndExitTwo) {
  PlaceOpenMark();
  // A file system with no room at all (as root nothing else is full).
  const Outcome o = [&] {
    Process p({"query", db_}, work_, "/proc/self", outside_ / "out", outside_ / "err");
    Outcome r;
    r.status = p.Wait();
    r.err = FileText(outside_ / "err");
    return r;
  }();
  EXPECT_EQ(o.Code(), 2) << o.err;
  EXPECT_NE(o.err.find("query: te weinig ruimte in /proc/self (TMPDIR) voor een kopie van de database"),
            std::string::npos) << o.err;
}

TEST_F(InPlace, AFifoInPlaceOfADataFileIsRefusedAtOnce) {
  const fs::path data = fs::path(db_) / "houtnaam.dta";
  fs::remove(data);
  ASSERT_EQ(::mkfifo(data.c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> commands = {{"query", db_},
                                                          {"sheet", db_, "1"},
                                                          {"prn", db_, "1", "-"},
                                                          {"check", db_},
                                                          {"dump", data.string()},
                                                          {"export", db_, (outside_ / "export").string()}};
  for (const auto& args : commands) {
    const Outcome o = Run(args);
    ASSERT_TRUE(WIFEXITED(o.status)) << args[0] << " did not end by itself";
    EXPECT_NE(o.Code(), 0) << args[0];
    EXPECT_NE((o.out + o.err).find("houtnaam.dta: is een pijp (FIFO)"), std::string::npos) << args[0] << ": " << o.err;
  }
}

TEST_F(InPlace, AFifoSourceIsRefusedAtOnce) {
  const fs::path src = Root() / "fifo-src";
  fs::create_directories(src);
  ASSERT_EQ(::mkfifo((src / "soorten.txt").c_str(), 0600), 0);
  const Outcome o = Run({"import", db_, src.string()});
  ASSERT_TRUE(WIFEXITED(o.status)) << "import did not end by itself";
  EXPECT_EQ(o.Code(), 1);
  EXPECT_NE(o.err.find("soorten.txt: is geen gewoon bestand"), std::string::npos) << o.err;
}

}  // namespace
